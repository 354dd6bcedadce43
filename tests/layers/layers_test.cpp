// The libraries stack in the layers that the top CMakeLists lists: a library includes headers of
// its own folder and of the libraries it links, all of them below it, and links nothing it does
// not include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/temp_dir.h"

namespace nimbo::layers {
namespace {

// A layer's position in the vector is its height, so the order of the table matters as much as its
// links.
struct Layer {
  std::string folder;              // "calendar/ui"
  std::vector<std::string> links;  // the libraries it links: "nimbo_calendar"
};

// The library of a folder: calendar/ui is nimbo_calendar_ui.
std::string LibraryOf(const std::string& folder) {
  std::string library = "nimbo_" + folder;
  std::replace(library.begin(), library.end(), '/', '_');
  return library;
}

// The table that CMake writes, lowest layer first: "platform= base=nimbo_platform ...".
std::vector<Layer> ReadLayers(const std::string& table) {
  std::vector<Layer> layers;
  std::istringstream entries(table);
  for (std::string entry; entries >> entry;) {
    const std::size_t equals = entry.find('=');
    // Without an equals sign substr takes the whole entry as the folder.
    // "high=nimbo_mid,nimbo_other" gives the folder high with two links, and "low=" gives low with
    // none, since getline finds nothing in an empty stream.
    Layer layer{entry.substr(0, equals), {}};
    std::istringstream links(equals == std::string::npos ? "" : entry.substr(equals + 1));
    for (std::string link; std::getline(links, link, ',');) layer.links.push_back(link);
    layers.push_back(layer);
  }
  return layers;
}

// What a file includes in quotes: "calendar/reckoning.h".
std::vector<std::string> QuotedIncludes(const std::filesystem::path& file) {
  std::vector<std::string> includes;
  std::ifstream in(file);
  const std::string directive = "#include \"";
  for (std::string line; std::getline(in, line);) {
    // Indented includes count too. On a line of blanks the search gives npos, and erase then
    // empties the line.
    line.erase(0, line.find_first_not_of(" \t"));
    // The directive must open the line, so an include that is commented out or mentioned in a text
    // is passed over.
    if (line.compare(0, directive.size(), directive) != 0) continue;
    const std::size_t end = line.find('"', directive.size());
    if (end != std::string::npos) {
      includes.push_back(line.substr(directive.size(), end - directive.size()));
    }
  }
  return includes;
}

// The sources of a folder, not those of the folders in it, sorted.
std::vector<std::filesystem::path> Sources(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> sources;
  std::error_code error;
  // With the error code a missing folder gives an empty list instead of an exception; LayerFaults
  // reports the folder itself.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
      sources.push_back(entry.path());
    }
  }
  // Directory order is unspecified. Sorting keeps the faults in a fixed order, which the exact
  // comparison in the second test relies on.
  std::sort(sources.begin(), sources.end());
  return sources;
}

// Each include and each link under root that goes against the layers, one line each.
std::vector<std::string> LayerFaults(const std::filesystem::path& root,
                                     const std::vector<Layer>& layers) {
  // Both maps are filled for the whole table before any layer is checked, so that a link or
  // include pointing upwards is still recognised as a layer.
  std::map<std::string, std::size_t> rank;
  std::map<std::string, std::string> folder_of;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    rank[layers[i].folder] = i;
    folder_of[LibraryOf(layers[i].folder)] = layers[i].folder;
  }
  std::vector<std::string> faults;
  for (const Layer& layer : layers) {
    const std::string library = LibraryOf(layer.folder);
    if (!std::filesystem::is_directory(root / layer.folder)) {
      faults.push_back(library + " has no folder " + layer.folder);
    }
    // Holds folders, not library names, so that links can be compared directly with the folders
    // taken from the includes.
    std::set<std::string> linked;
    for (const std::string& link : layer.links) {
      const auto folder = folder_of.find(link);
      if (folder == folder_of.end()) {
        faults.push_back(library + " links " + link + ", which is no layer");
      } else {
        linked.insert(folder->second);
      }
    }
    std::set<std::string> included;
    for (const std::filesystem::path& source : Sources(root / layer.folder)) {
      const std::string file = layer.folder + "/" + source.filename().string();
      for (const std::string& include : QuotedIncludes(source)) {
        // The cut is at the last slash, so "calendar/ui/x.h" belongs to calendar/ui and not to
        // calendar. A name without a slash gives an empty folder.
        const std::size_t slash = include.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : include.substr(0, slash);
        // The library's own headers need no link and must not count as use of another layer.
        if (folder == layer.folder) continue;
        const std::string what = file + " includes \"" + include + "\"";
        const auto other = rank.find(folder);
        if (other == rank.end()) {
          faults.push_back(what + ", which belongs to no layer");
          continue;
        }
        // Recorded before the direction is checked: a link that is used, even upwards, is not also
        // reported as unused.
        included.insert(folder);
        // A higher rank is reported first and the missing link only otherwise, so one include
        // gives at most one fault. With low at 0, mid at 1 and high at 2, mid/b.cpp including
        // high/c.h compares 2 with 1 and is the higher-layer case.
        if (other->second > rank[layer.folder]) {
          faults.push_back(what + " of the higher layer " + folder);
        } else if (linked.count(folder) == 0) {
          faults.push_back(what + ", but " + library + " does not link " + LibraryOf(folder));
        }
      }
    }
    // An upward link needs no check of its own: if it is used, its include was reported above, and
    // if not, it is reported here. The set yields folders in alphabetical order, not in that of
    // the table.
    for (const std::string& folder : linked) {
      if (included.count(folder) == 0) {
        faults.push_back(library + " links " + LibraryOf(folder) + " but includes nothing of it");
      }
    }
  }
  return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Layers, EveryLibraryIncludesAndLinksOnlyTheLayersBelowIt) {
  const std::vector<Layer> layers = ReadLayers(NIMBO_LAYERS);
  // An empty table would give no faults, and the test would pass without having checked anything.
  ASSERT_FALSE(layers.empty());
  const std::vector<std::string> faults = LayerFaults(NIMBO_SOURCE_DIR, layers);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// A small tree with one fault of each kind, to see that each is found and named.
TEST(Layers, NamesEveryIncludeAndLinkAgainstTheLayers) {
  testing::TempDir dir;
  for (const char* folder : {"low", "mid", "high", "high/inner"}) {
    std::filesystem::create_directories(dir.path() / folder);
  }
  const struct {
    const char* name;
    const char* text;
  } kFiles[] = {
      {"low/a.h", "#pragma once\n"},
      {"mid/b.h", "#include <string>\n#include \"low/a.h\"\n"},
      {"mid/b.cpp", "#include \"mid/b.h\"\n  #include \"high/c.h\"\n#include \"tests/t.h\"\n"},
      {"mid/notes.txt", "#include \"high/c.h\"\n"},
      {"high/c.h", "// #include \"mid/b.h\" is no include\n#include \"low/a.h\"\n"},
      {"high/inner/d.cpp", "#include \"high/c.h\"\n"},
  };
  for (const auto& f : kFiles) dir.Write(f.name, f.text);
  // high/inner is left out of the table, so its d.cpp is not looked at, and nothing is reported
  // for it under high either. notes.txt is skipped for its extension.
  const std::vector<Layer> layers =
      ReadLayers("low= mid=nimbo_low high=nimbo_mid,nimbo_other gone=");
  // The order is part of the expectation: layers as in the table, and within each the missing
  // folder, unknown links, includes by sorted file, then unused links. The include of mid/b.h in
  // high/c.h stands in a comment, so nimbo_mid counts as unused.
  EXPECT_EQ(LayerFaults(dir.path(), layers),
            (std::vector<std::string>{
                "mid/b.cpp includes \"high/c.h\" of the higher layer high",
                "mid/b.cpp includes \"tests/t.h\", which belongs to no layer",
                "nimbo_high links nimbo_other, which is no layer",
                "high/c.h includes \"low/a.h\", but nimbo_high does not link nimbo_low",
                "nimbo_high links nimbo_mid but includes nothing of it",
                "nimbo_gone has no folder gone",
            }))
      << Lines(LayerFaults(dir.path(), layers));
}

}  // namespace
}  // namespace nimbo::layers
