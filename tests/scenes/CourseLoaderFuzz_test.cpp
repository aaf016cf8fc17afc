// Thousands of damaged copies of the shipped course files go through the parser: it must neither
// crash nor throw, every refusal is one line naming the file, and a removed or retyped field is
// reported at that field.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "scenes/CourseLoader.h"

namespace scenes {
namespace {

using nlohmann::json;

constexpr int kMutationsPerKind = 14;  // per file, of each of the five kinds

// A node of a document: where it is, and the path the loader names it by.
struct Node {
    json::json_pointer pointer;
    std::string path;
    std::string key;  // empty for array entries
};

void collect(const json& value, const json::json_pointer& pointer, const std::string& path, std::vector<Node>& out) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            std::string here = path.empty() ? key : path + "." + key;
            out.push_back({pointer / key, here, key});
            collect(child, pointer / key, here, out);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string here = path + "[" + std::to_string(i) + "]";
            out.push_back({pointer / i, here, ""});
            collect(value[i], pointer / i, here, out);
        }
    }
}

struct Shipped {
    std::string name;
    std::string text;
    json document;
    std::vector<std::size_t> numbers;  // where each number token starts
    std::vector<Node> nodes;
    std::vector<Node> keyed;
};

std::vector<Shipped> shippedFiles() {
    std::vector<Shipped> files;
    for (int level = 1; level <= game::kLevelCount; ++level) {
        std::ifstream in(courseFilePath(level), std::ios::binary);
        Shipped f{courseFileName(level), std::string(std::istreambuf_iterator<char>(in), {}), {}, {}, {}, {}};
        f.document = json::parse(f.text);
        for (std::size_t i = 0; i < f.text.size(); ++i) {
            bool starts = (std::isdigit(static_cast<unsigned char>(f.text[i])) || f.text[i] == '-') &&
                          (i == 0 || f.text[i - 1] == ' ' || f.text[i - 1] == '[');
            if (starts) f.numbers.push_back(i);
        }
        collect(f.document, json::json_pointer(), "", f.nodes);
        for (const Node& n : f.nodes)
            if (!n.key.empty()) f.keyed.push_back(n);
        files.push_back(std::move(f));
    }
    return files;
}

json otherType(const json& original, std::mt19937& rng) {
    const json candidates[] = {nullptr, true, "x", json::array(), json::object()};
    for (;;) {
        const json& pick = candidates[rng() % std::size(candidates)];
        if (pick.type() != original.type()) return pick;
    }
}

std::string replaceNumber(const Shipped& f, std::mt19937& rng) {
    static const char* const kNasty[] = {
        "-0",    "0",        "1e308",      "1e999", "-1e999", "1e-999", "123456789012345678901234567890",
        "NaN",   "Infinity", "0x10",       "01",    "-",      "1.",     ".5",
        "\"5\"", "null",     "2147483648", "-1"};
    std::size_t at = f.numbers[rng() % f.numbers.size()];
    std::size_t end = f.text.find_first_not_of("0123456789+-.eE", at);
    return f.text.substr(0, at) + kNasty[rng() % std::size(kNasty)] + f.text.substr(end);
}

// What the parser must say about one mutation: nothing beyond the basic promises, or an error
// at a known path.
struct Mutation {
    std::string text;
    std::string expectedStart;  // empty: any refusal or acceptance will do
    bool mayPass = true;
};

Mutation mutate(const Shipped& f, int kind, std::mt19937& rng) {
    switch (kind) {
        case 0: {  // flipped bytes
            std::string text = f.text;
            for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n)
                text[rng() % text.size()] ^= static_cast<char>(1 + rng() % 255);
            return {text, "", true};
        }
        case 1:  // cut short
            return {f.text.substr(0, rng() % (f.text.size() - 1)), "", false};
        case 2:
            return {replaceNumber(f, rng), "", true};
        case 3: {  // a field removed: only the scenery may go
            json document = f.document;
            const Node& gone = f.keyed[rng() % f.keyed.size()];
            document[gone.pointer.parent_pointer()].erase(gone.key);
            bool optional = gone.path == "scenery";
            return {document.dump(), optional ? "" : f.name + ": " + gone.path + ": missing", optional};
        }
        default: {  // a field of the wrong type
            json document = f.document;
            const Node& node = f.nodes[rng() % f.nodes.size()];
            document[node.pointer] = otherType(document[node.pointer], rng);
            return {document.dump(), f.name + ": " + node.path, false};
        }
    }
}

bool allFinite(const CourseDef& c) {
    auto finite = [](glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    bool ok = finite(c.start.position) && std::isfinite(c.start.heading) && finite(c.finish.position);
    for (const LanePoint& p : c.lane) ok = ok && finite(p.position) && std::isfinite(p.width) && p.width > 0.0f;
    for (const GateDef& g : c.checkpoints) ok = ok && finite(g.position) && g.width > 0.0f;
    for (const ObstacleDef& o : c.obstacles) ok = ok && finite(o.position) && finite(o.size);
    return ok;
}

TEST(CourseLoaderFuzzTest, DamagedFilesAreRefusedInOneLineAndNeverCrash) {
    const std::vector<Shipped> files = shippedFiles();
    std::mt19937 rng(20240611u);
    int refused = 0, total = 0;
    for (const Shipped& f : files) {
        std::string error;
        ASSERT_TRUE(parseCourse(f.text, f.name, &error)) << error;
        for (int i = 0; i < kMutationsPerKind * 5; ++i) {
            Mutation m = mutate(f, i % 5, rng);
            error.clear();
            std::optional<CourseDef> course = parseCourse(m.text, f.name, &error);
            ++total;
            if (course) {
                EXPECT_TRUE(m.mayPass) << f.name << " accepted mutation " << i;
                EXPECT_EQ(course->checkpoints.size(),
                          static_cast<std::size_t>(game::levelRow(course->level)->checkpoints));
                EXPECT_TRUE(allFinite(*course)) << f.name << " mutation " << i;
                continue;
            }
            ++refused;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            EXPECT_EQ(error.rfind(f.name + ": ", 0), 0u) << error;
            if (!m.expectedStart.empty()) {
                EXPECT_EQ(error.rfind(m.expectedStart, 0), 0u) << error << "\nexpected " << m.expectedStart;
            }
        }
    }
    // The mutations must mostly break something, or this test would exercise nothing.
    EXPECT_GT(refused, total / 2);
}

}  // namespace
}  // namespace scenes
