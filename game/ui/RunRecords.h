// The run's records: the lines the end-of-run screen lists beside the stored
// bests, and what every way out of a run writes into the profile.
#pragma once
#include <string>
#include <vector>

namespace vethrim {

struct RecordLine {
    std::string label;
    std::string current;  // this run
    std::string best;     // earlier runs, as stored before this run is written
};

// The ten lines of the end-of-run screen; `timetext` is the HUD's run clock.
std::vector<RecordLine> End_Of_Run_Lines(const std::string& timetext);

// Run time in seconds, sum of held item stacks (of one tier, or all with -1),
// sum of mutation stacks (likewise).
long long run_seconds();
long long run_items(int tier = -1);
long long run_mutations(int tier = -1);

// Adds the run to the lifetime and hero totals, keeps the strictly better
// bests, then writes the profile file.
void Set_Records();
// A run begins: one more game in the lifetime total and the hero's own; the
// caller writes the file.
void Count_Game();

}  // namespace vethrim
