#!/usr/bin/env bash
# Runs the save's crash trials at full size: 1,000 kill -9 trials of a writer and 1,000 power
# cuts (half of them with a torn part of the unsynced writes), and prints for each the trials,
# the writes finished (reported by setInt, or flushed), the writes lost and the corrupt files;
# then as many rounds of 8 real game processes started together on a new save, with the races
# completed and the rounds whose coins were not the completed races' payouts.
# Usage: tools/store_trials.sh [trials]   (build first: cmake --build --preset default)
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-1000}"
binary=build/tests/jetski_tests
[ -x "$binary" ] || { echo "build the tests first: cmake --preset default && cmake --build --preset default" >&2; exit 2; }
status=0
for filter in SqliteStoreCrashTest.EveryReportedWriteSurvivesAKillAtAnyMoment \
              SqliteStoreDiskTest.APowerCutLosesAtMostTheWritesSinceTheLastSyncAndNeverCorruptsTheSave \
              OneCopyPerSave.CopiesStartedTogetherOnANewSaveLoseNoPayout; do
    output=$(JETSKI_STORE_TRIALS="$trials" "$binary" --gtest_filter="$filter" 2>&1) || status=1
    grep -E "^(kill -9|power cut|copies started together): trials" <<<"$output" || { echo "$output" | tail -20; status=1; }
done
exit $status
