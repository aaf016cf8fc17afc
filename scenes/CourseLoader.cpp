/*
 * Turns a JSON course file into a CourseDef, or into one error line that names the file and the
 * place in it. loadCourse reads the bytes and hands them to parseCourse, which parses the JSON and
 * runs readCourse over the result. The read functions descend section by section and share one
 * Reader, which builds the error text; each chains its checks with early returns or &&, so the
 * first false ends the whole load. The level is read before the sections checked against its table
 * row. A course is returned only when the entire document passes.
 */
#include "scenes/CourseLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/services/DataFolder.h"

namespace scenes {
namespace {

using nlohmann::json;

// 4 MiB, or 4194304 bytes. loadCourse compares the file's size with it before reading and
// parseCourse the text's size before parsing.
constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
constexpr double kWorldLimit = 20000.0;  // m from the origin on either axis
constexpr double kMaxHeading = 360.0;
constexpr double kMaxWidth = 200.0;
constexpr double kMaxObstacleSize = 50.0;
constexpr double kMaxCoinHeight = 20.0;
constexpr double kMaxSpin = 3600.0;  // degrees per second, per axis or as speed
constexpr double kMaxScale = 20.0;
// The entry limits are inclusive, and list() applies them before readList sizes a vector from the
// file's count.
constexpr std::size_t kMaxLanePoints = 4000;
constexpr std::size_t kMaxCoins = 100;
constexpr std::size_t kMaxObstacles = 500;
constexpr std::size_t kMaxScenery = 5000;

// A name's position in these three tables is cast straight to its enum when reading and used as
// the index when naming a value, so each table must keep the order of its enum.
constexpr std::array<std::string_view, 3> kEnvironmentNames{"forest", "cave", "sea"};
constexpr std::array<std::string_view, 4> kObstacleNames{"rock", "log", "buoy", "barrel"};
constexpr std::array<std::string_view, 3> kSceneryNames{"tree", "rock_wall", "marker_buoy"};

std::string formatNumber(double value) {
    // %g drops trailing zeros, so the limit 20000.0 appears in an error as 20000.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Keys come from the file: keep the one-line error readable whatever bytes they hold.
std::string printableKey(std::string_view key) {
    std::string out;
    // Works byte by byte, so a character of several UTF-8 bytes gives several question marks.
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned they fail the second.
    for (char c : key.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return key.size() > 40 ? out + "..." : out;
}

// Builds the dotted path shown in errors. The root has an empty path, so its keys stand alone:
// "start", then "start.position".
std::string at(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
// The index counts from 0, so the third coin's height is reported as coins[2].height.
std::string at(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

template <std::size_t N>
std::string nameList(const std::array<std::string_view, N>& names) {
    std::string out;
    // The separator depends on the position: none before the first name, "or" before the last, a
    // comma before the others. Three names give "forest", "cave" or "sea", each in its quotes.
    for (std::size_t i = 0; i < N; ++i)
        out += (i == 0 ? "\"" : i + 1 == N ? " or \"" : ", \"") + std::string(names[i]) + "\"";
    return out;
}

// Walks the document and keeps the first fault found; every read returns false after it.
class Reader {
public:
    // Keeps a view of the file name, not a copy, so the name must outlive the reader.
    explicit Reader(std::string_view file) : file_(file) {}

    const std::string& error() const { return error_; }

    bool fail(const std::string& path, std::string_view what) {
        // Only an empty error_ is written, so a later, more general complaint cannot replace the
        // first one. A full line reads like level07.json: start.heading: must be between -360 and
        // 360.
        if (error_.empty())
            error_ = std::string(file_) + ": " + (path.empty() ? "document" : path) + ": " + std::string(what);
        return false;
    }

    // An object holding no key beyond `allowed`.
    bool object(const json& value, const std::string& path, std::initializer_list<std::string_view> allowed) {
        if (!value.is_object()) return fail(path, "must be an object");
        // Refusing unknown keys makes a misspelt optional field an error; otherwise "scenry" would
        // load as a course without scenery.
        for (const auto& item : value.items()) {
            bool known = false;
            for (std::string_view key : allowed) known = known || item.key() == key;
            if (!known) return fail(at(path, printableKey(item.key())), "unknown field");
        }
        return true;
    }

    // The result points into the document, so it is valid only while the parsed root lives. Null
    // means the error is already recorded, and callers just return false.
    const json* find(const json& object, const std::string& path, std::string_view key) {
        auto it = object.find(std::string(key));
        if (it == object.end()) {
            fail(at(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    bool number(const json& value, const std::string& path, double lo, double hi, float& out) {
        if (!value.is_number()) return fail(path, "must be a number");
        double given = value.get<double>();
        // Both limits are allowed values. NaN compares false with everything and would pass the
        // two range tests, hence the separate finiteness test.
        if (!std::isfinite(given) || given < lo || given > hi)
            return fail(path, "must be between " + formatNumber(lo) + " and " + formatNumber(hi));
        out = static_cast<float>(given);
        return true;
    }

    bool number(const json& object, const std::string& path, std::string_view key, double lo, double hi, float& out) {
        const json* value = find(object, path, key);
        return value && number(*value, at(path, key), lo, hi, out);
    }

    // Accepts values above 0 up to and including hi. It differs from number() in its open lower
    // end, which a width or a scale needs.
    bool positive(const json& object, const std::string& path, std::string_view key, double hi, float& out) {
        const json* value = find(object, path, key);
        if (!value) return false;
        std::string here = at(path, key);
        // The type test must come first: get<double>() throws on a string, and the fault would
        // then lose its field path.
        if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() <= 0.0)
            return fail(here, "must be a positive number");
        if (value->get<double>() > hi) return fail(here, "must be at most " + formatNumber(hi));
        out = static_cast<float>(value->get<double>());
        return true;
    }

    bool heading(const json& object, const std::string& path, float& out) {
        return number(object, path, "heading", -kMaxHeading, kMaxHeading, out);
    }

    // [x, z] on the water plane.
    bool planePoint(const json& object, const std::string& path, std::string_view key, glm::vec3& out) {
        const json* value = find(object, path, key);
        if (!value) return false;
        std::string here = at(path, key);
        if (!value->is_array() || value->size() != 2) return fail(here, "must be an array of 2 numbers [x, z]");
        // The second array entry is z, not y: [12, -30] becomes (12, 0, -30). A caller that wants
        // a height must set y after this call.
        out.y = 0.0f;
        return number((*value)[0], at(here, 0), -kWorldLimit, kWorldLimit, out.x) &&
               number((*value)[1], at(here, 1), -kWorldLimit, kWorldLimit, out.z);
    }

    bool vector3(const json& object, const std::string& path, std::string_view key, double limit, glm::vec3& out) {
        const json* value = find(object, path, key);
        if (!value) return false;
        std::string here = at(path, key);
        if (!value->is_array() || value->size() != 3) return fail(here, "must be an array of 3 numbers");
        // Each component is checked against -limit to limit by itself, so a fault names the
        // component, as in coins[0].rotate.axis[1].
        for (std::size_t i = 0; i < 3; ++i)
            if (!number((*value)[i], at(here, i), -limit, limit, out[static_cast<glm::length_t>(i)])) return false;
        return true;
    }

    template <std::size_t N>
    bool choice(const json& object, const std::string& path, std::string_view key,
                const std::array<std::string_view, N>& names, std::size_t& out) {
        const json* value = find(object, path, key);
        if (!value) return false;
        // A value that is not a string falls through to the same message as an unknown name. The
        // comparison is exact, so "Cave" is refused.
        if (value->is_string()) {
            for (std::size_t i = 0; i < N; ++i) {
                if (value->get_ref<const std::string&>() == names[i]) {
                    out = i;
                    return true;
                }
            }
        }
        return fail(at(path, key), "must be one of " + nameList(names));
    }

    // An array of `lo` to `hi` entries; optional arrays that are absent give an empty list.
    const json* list(const json& object, const std::string& path, std::string_view key, std::size_t lo, std::size_t hi,
                     bool optional = false) {
        // Static, because the caller gets a pointer to it and uses it after this function has
        // returned.
        static const json kEmpty = json::array();
        if (optional && !object.contains(std::string(key))) return &kEmpty;
        const json* value = find(object, path, key);
        if (!value) return nullptr;
        std::string here = at(path, key);
        if (!value->is_array()) {
            fail(here, "must be an array");
            return nullptr;
        }
        if (value->size() < lo || value->size() > hi) {
            fail(here, "must hold " + std::to_string(lo) + " to " + std::to_string(hi) + " entries");
            return nullptr;
        }
        return value;
    }

private:
    std::string_view file_;
    std::string error_;
};

// object() goes first so that a value of the wrong type is reported as such and not as a missing
// position.
bool readGate(Reader& r, const json& value, const std::string& path, GateDef& out) {
    return r.object(value, path, {"position", "heading", "width"}) &&
           r.planePoint(value, path, "position", out.position) && r.heading(value, path, out.heading) &&
           r.positive(value, path, "width", kMaxWidth, out.width);
}

bool readStart(Reader& r, const json& value, const std::string& path, StartDef& out) {
    return r.object(value, path, {"position", "heading"}) && r.planePoint(value, path, "position", out.position) &&
           r.heading(value, path, out.heading);
}

bool readLanePoint(Reader& r, const json& value, const std::string& path, LanePoint& out) {
    return r.object(value, path, {"position", "width"}) && r.planePoint(value, path, "position", out.position) &&
           r.positive(value, path, "width", kMaxWidth, out.width);
}

bool readCoin(Reader& r, const json& value, const std::string& path, CoinDef& out) {
    // The order matters: planePoint sets y to 0, and only then does the height overwrite it. Read
    // the other way round, the coin would end up on the water plane.
    if (!r.object(value, path, {"position", "height", "rotate"}) ||
        !r.planePoint(value, path, "position", out.position) ||
        !r.number(value, path, "height", 0.0, kMaxCoinHeight, out.position.y))
        return false;
    const json* spin = r.find(value, path, "rotate");
    std::string here = at(path, "rotate");
    return spin && r.object(*spin, here, {"speed", "axis"}) &&
           r.number(*spin, here, "speed", -kMaxSpin, kMaxSpin, out.rotateSpeed) &&
           r.vector3(*spin, here, "axis", kMaxSpin, out.rotateAxis);
}

bool readObstacle(Reader& r, const json& value, const std::string& path, ObstacleDef& out) {
    std::size_t kind = 0;
    if (!r.object(value, path, {"kind", "position", "heading", "size"}) ||
        !r.choice(value, path, "kind", kObstacleNames, kind) || !r.planePoint(value, path, "position", out.position) ||
        !r.heading(value, path, out.heading) || !r.vector3(value, path, "size", kMaxObstacleSize, out.size))
        return false;
    out.kind = static_cast<ObstacleKind>(kind);
    // vector3 allows anything from -50 to 50, so the sign is tested here. A size of [2, 0, 3] gets
    // through the range check and fails on its y.
    if (out.size.x <= 0.0f || out.size.y <= 0.0f || out.size.z <= 0.0f)
        return r.fail(at(path, "size"), "must be positive in x, y and z");
    return true;
}

bool readScenery(Reader& r, const json& value, const std::string& path, SceneryDef& out) {
    std::size_t kind = 0;
    if (!r.object(value, path, {"kind", "position", "heading", "scale"}) ||
        !r.choice(value, path, "kind", kSceneryNames, kind) || !r.planePoint(value, path, "position", out.position) ||
        !r.heading(value, path, out.heading) || !r.positive(value, path, "scale", kMaxScale, out.scale))
        return false;
    out.kind = static_cast<SceneryKind>(kind);
    return true;
}

// Takes the result of Reader::list directly: null means that list() has already recorded the
// fault. Entries are filled in place and reading stops at the first bad one, which leaves the rest
// at their defaults.
template <class Def, class Read>
bool readList(Reader& r, const json* list, const std::string& path, std::vector<Def>& out, Read read) {
    if (!list) return false;
    out.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!read(r, (*list)[i], at(path, i), out[i])) return false;
    return true;
}

// The level number in a name of the form levelNN.json, or 0.
int levelInFileName(std::string_view name) {
    // Five letters, two digits and five characters of extension make 12. The length test also
    // keeps the substr(7) below within the name.
    if (name.size() != 12 || name.substr(0, 5) != "level" || name.substr(7) != ".json") return 0;
    char tens = name[5], ones = name[6];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    // "level07.json" gives 0 * 10 + 7 = 7. "level00.json" gives 0 and so counts as a name without
    // a level.
    return (tens - '0') * 10 + (ones - '0');
}

bool readLevel(Reader& r, const json& root, std::string_view fileName, CourseDef& out) {
    const json* level = r.find(root, "", "level");
    if (!level) return false;
    // A number written with a fraction, such as 3.0, is refused too, since the JSON library stores
    // it as floating point.
    if (!level->is_number_integer()) return r.fail("level", "must be a whole number");
    // Compared as double because a huge integer could wrap when narrowed to int: 4294967297 would
    // typically become 1 and pass.
    if (level->get<double>() < 1 || level->get<double>() > game::kLevelCount)
        return r.fail("level", "must be between 1 and 30");
    out.level = level->get<int>();
    // Only names of the levelNN.json form are compared with the content; a course under another
    // name may hold any level.
    int named = levelInFileName(fileName);
    if (named != 0 && named != out.level)
        return r.fail("level", "is " + std::to_string(out.level) + " but the file is " + std::string(fileName));

    std::size_t environment = 0;
    if (!r.choice(root, "", "environment", kEnvironmentNames, environment)) return false;
    out.environment = static_cast<game::Environment>(environment);
    // The level has passed its range check by now, so its table row can be looked up. The file
    // repeats the environment, and the two must agree.
    game::Environment expected = game::levelRow(out.level)->environment;
    if (out.environment != expected)
        return r.fail("environment", "is \"" + std::string(environmentName(out.environment)) + "\" but level " +
                                         std::to_string(out.level) + " belongs to the " +
                                         std::string(environmentName(expected)));
    return true;
}

bool readCourse(Reader& r, const json& root, std::string_view fileName, CourseDef& out) {
    if (!r.object(root, "",
                  {"format", "level", "environment", "start", "lane", "checkpoints", "coins", "obstacles", "finish",
                   "scenery"}))
        return false;
    const json* format = r.find(root, "", "format");
    if (!format) return false;
    // The version is checked before any other field is read, though the key check above has
    // already run.
    if (!format->is_number_integer() || format->get<double>() != kCourseFormat)
        return r.fail("format", "must be " + std::to_string(kCourseFormat));
    if (!readLevel(r, root, fileName, out)) return false;

    const json* start = r.find(root, "", "start");
    if (!start || !readStart(r, *start, "start", out.start)) return false;
    if (!readList(r, r.list(root, "", "lane", 2, kMaxLanePoints), "lane", out.lane, readLanePoint)) return false;

    // The upper limit here is only a loose bound; the exact count comes from the level's row,
    // which is why readLevel must have succeeded first.
    const json* gates = r.list(root, "", "checkpoints", 0, kMaxLanePoints);
    if (!gates) return false;
    auto needed = static_cast<std::size_t>(game::levelRow(out.level)->checkpoints);
    if (gates->size() != needed)
        return r.fail("checkpoints", "holds " + std::to_string(gates->size()) + " gates but level " +
                                         std::to_string(out.level) + " needs " + std::to_string(needed));
    if (!readList(r, gates, "checkpoints", out.checkpoints, readGate)) return false;

    if (!readList(r, r.list(root, "", "coins", 0, kMaxCoins), "coins", out.coins, readCoin)) return false;
    if (!readList(r, r.list(root, "", "obstacles", 0, kMaxObstacles), "obstacles", out.obstacles, readObstacle))
        return false;
    const json* finish = r.find(root, "", "finish");
    if (!finish || !readGate(r, *finish, "finish", out.finish)) return false;
    // The only optional section: without the key the list is empty and the course still loads. A
    // null value counts as present and fails as not an array.
    return readList(r, r.list(root, "", "scenery", 0, kMaxScenery, true), "scenery", out.scenery, readScenery);
}

std::string lineAndColumn(std::string_view text, std::size_t byte) {
    // The parser may report a position past the end when the text breaks off early; the clamp then
    // points at the last character.
    std::size_t end = std::min(byte, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void report(std::string* error, std::string message) {
    // Callers that don't want the message may pass null.
    if (error) *error = std::move(message);
}

}  // namespace

std::string_view environmentName(game::Environment environment) {
    // Indexes the table directly, so the value must be one of the enum's members that have a name
    // there; the same holds for the two functions below.
    return kEnvironmentNames[static_cast<std::size_t>(environment)];
}
std::string_view obstacleKindName(ObstacleKind kind) { return kObstacleNames[static_cast<std::size_t>(kind)]; }
std::string_view sceneryKindName(SceneryKind kind) { return kSceneryNames[static_cast<std::size_t>(kind)]; }

// Pads to two digits, so level 7 gives "level07.json", the form that levelInFileName reads back.
std::string courseFileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", level);
    return name;
}

// Only builds the path; whether the file exists shows when loadCourse asks for its size.
std::filesystem::path courseFilePath(int level) { return platform::dataFolder() / "courses" / courseFileName(level); }

std::optional<CourseDef> parseCourse(std::string_view text, std::string_view fileName, std::string* error) {
    const std::string file(fileName);
    if (text.size() > kMaxFileBytes) {
        // The shift turns bytes back into MiB: 4194304 >> 20 is 4.
        report(error, file + ": document: larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        return std::nullopt;
    }
    try {
        json root;
        // The inner try handles syntax errors alone, because only they carry a byte position to
        // report. Other exceptions, such as the library's out_of_range for a number too large for
        // a double, go to the outer handler.
        try {
            root = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            report(error, file + ": document: not valid JSON (" + lineAndColumn(text, e.byte) + ")");
            return std::nullopt;
        }
        Reader reader(fileName);
        // Filled step by step while reading, but local: on a fault it is dropped and the caller
        // gets nullopt.
        CourseDef course;
        if (!readCourse(reader, root, fileName, course)) {
            report(error, reader.error());
            return std::nullopt;
        }
        return course;
    } catch (const std::exception&) {
        // Out of memory or a library fault: the file still only fails to load.
        report(error, file + ": document: could not be read");
        return std::nullopt;
    }
}

std::optional<CourseDef> loadCourse(const std::filesystem::path& file, std::string* error) {
    // The bare file name, without its folders, serves both as the start of each error line and as
    // the name compared with the level.
    const std::string name = file.filename().string();
    std::error_code failure;
    // The overload with an error code reports a missing file through failure instead of throwing,
    // as this call stands outside any try block.
    auto bytes = std::filesystem::file_size(file, failure);
    if (failure) {
        report(error, name + ": document: cannot read the file (" + failure.message() + ")");
        return std::nullopt;
    }
    if (bytes > kMaxFileBytes) {
        report(error, name + ": document: larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without the end-of-file bit and is caught here; the text is
    // then empty and would otherwise be reported as bad JSON.
    if (!in.good() && !in.eof()) {
        report(error, name + ": document: cannot read the file");
        return std::nullopt;
    }
    // parseCourse measures the text again, which covers a file that grew between the size query
    // and the read.
    return parseCourse(text, name, error);
}

}  // namespace scenes
