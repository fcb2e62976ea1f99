// The layers of src/ point down only: each source file includes headers of its own layer and of
// the layers beneath it. A value a lower layer needs from a higher one's record is passed in by
// the caller instead.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// From the lowest: the host's stand-ins, the templates built on them, the common services (the
// visual ones in common/qt included), the engine, the views and the shell above them all.
const std::map<std::string, int> layer_rank{{"platform", 0}, {"resources", 1}, {"common", 2},
                                            {"simulation", 3}, {"views", 4}, {"shell", 5}};

TEST(LayerIncludes, EachLayerIncludesOnlyItselfAndTheLayersBeneathIt)
{
    const fs::path src = fs::path(VANTREL_TEST_DATA).parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    const std::regex project_include(R"(^\s*#\s*include\s*"([a-z_]+)/)");

    std::vector<std::string> upward;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const auto own = layer_rank.find(relative.begin()->string());
        if (own == layer_rank.end())
            continue;   // main.cpp stands above every layer
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, project_include))
                continue;
            const auto included = layer_rank.find(match[1].str());
            if (included == layer_rank.end() || included->second > own->second)
                upward.push_back(relative.generic_string() + ":" + std::to_string(number) + " includes " +
                                 match[1].str() + "/");
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_EQ(upward, std::vector<std::string>{});
}

} // namespace
} // namespace vantrel
