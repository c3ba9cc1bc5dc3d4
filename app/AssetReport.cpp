/*
 * Turns the kinds text into two switches, runs the files of the chosen kinds through
 * plat::asset_problem, prints a line on out for each problem, and closes with a tally that also
 * decides the exit status.
 */
#include "app/AssetReport.h"

#include <ostream>
#include <sstream>

#include "game/AssetManifest.h"
#include "platform/AssetCheck.h"

namespace vethrim {

int report_assets(const std::string& asset_dir, const std::string& kinds, std::ostream& out, std::ostream& err) {
    bool pictures = kinds.empty(), sounds = kinds.empty();
    std::stringstream list(kinds);
    // Empty parts are skipped, so "pictures," counts as "pictures". An unknown kind returns before
    // any file is checked and leaves out untouched.
    for (std::string kind; std::getline(list, kind, ',');) {
        if (kind == "pictures") pictures = true;
        else if (kind == "sounds") sounds = true;
        else if (!kind.empty()) {
            err << "vethrim: --check-assets: unknown kind \"" << kind << "\" (pictures, sounds)\n";
            return 2;
        }
    }
    int checked = 0, bad = 0;
    for (const NamedAsset& a : named_assets()) {
        bool picture = a.kind == AssetKind::Picture;
        if (picture ? !pictures : !sounds) continue;
        ++checked;
        std::string problem =
            plat::asset_problem(asset_dir, a.path, picture ? plat::FileKind::Picture : plat::FileKind::Sound);
        // An empty text from asset_problem means the file passed.
        if (problem.empty()) continue;
        ++bad;
        out << (picture ? "picture " : "sound   ") << a.path << ": " << problem << "\n";
    }
    if (bad)
        out << bad << " of " << checked << " named files are missing or unreadable\n";
    else
        out << "all " << checked << " named files are present and readable\n";
    return bad ? 1 : 0;
}

}  // namespace vethrim
