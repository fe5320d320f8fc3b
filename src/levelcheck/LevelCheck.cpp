/*
 * Judges puzzle levels by playing them in batches of jobs and turning the outcomes into one result
 * per level. CheckAll first looks at each level's facts, then plans its runs (the solution, no
 * pieces, subsets, shifts, turns, clearance, random drops) into one shared batch, and then replays
 * short random solves slightly moved. RunJobs carries out each batch, either in this process or in
 * workers that share a loaded start per level and screen. A Plan ties the phases together: it
 * stores positions in the batch, so outcomes must come back in the order the jobs were added. The
 * last pass reads the outcomes through those positions and fills in verdicts, tallies and notes.
 */
#include "levelcheck/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "levelcheck/WorkerPool.h"

namespace bw {
namespace {

// Degrees a hint is turned, once each way, to see whether the solution bears a wrong angle.
constexpr float kTurnStep = 15.0f;
// Directions of the shifts: the eight of the compass.
constexpr int kShiftDirections = 8;

// The empty name needs its own test, because all_of holds on an empty range and would let it pass
// as a number. "12" passes, "12b" does not.
bool IsNumber(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Two decimals, for notes and labels: 0.3 becomes "0.30". The text is cut to fit the buffer, since
// snprintf never writes beyond the size it is given.
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string Describe(const PiecePlacement& p) {
  return std::string(EnumName(p.kind)) + " at (" + Number(p.position.x) + ", " + Number(p.position.y) +
         ") turned " + Number(p.rotation) + "°";
}

// A seed of its own for every level, the same on every run of the check.
std::uint32_t LevelSeed(const std::string& level) {
  // FNV-1a over the bytes of the name; the unsigned product wraps by definition, so it gives the
  // same value on each platform. std::hash makes no such promise, and a changed seed would change
  // which drops are tried.
  std::uint32_t hash = 2166136261u;
  // The cast keeps a byte above 127 from being sign-extended, which would make the seed depend on
  // whether char is signed.
  for (char c : level) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Steps of 45° on a circle of radius kFingerError: direction 0 gives (0.30, 0.00), direction 1
// about (0.21, 0.21), direction 2 about (0.00, 0.30). Each shift thus has the same length,
// diagonals included.
Vec2 ShiftOffset(int direction) {
  float a = static_cast<float>(direction) * 3.14159265f / 4.0f;
  return {kFingerError * std::cos(a), kFingerError * std::sin(a)};
}

}  // namespace

// The jobs planned for one level, by their index in the batch.
struct LevelCheck::Plan {
  std::size_t inspect = 0;
  // Set once the level's runs are in the batch. While it is false the indices below are plain
  // zeros, which would point at some other level's job, so they must not be read.
  bool planned = false;
  // In the order of kScreens; the first one is the reference run that the others are compared
  // with.
  std::vector<std::size_t> screens;
  std::optional<std::size_t> second;
  std::size_t empty = 0;
  // The job's index, with the zero-based positions of the hints that were kept, for naming them in
  // a note.
  std::vector<std::pair<std::size_t, std::vector<std::size_t>>> subsets;
  // The job's index, with a label that says what was changed, used when the run misses the goal.
  std::vector<std::pair<std::size_t, std::string>> shifts, turns;
  // One job per hint in hint order, so position i here belongs to hint i.
  std::vector<std::size_t> clearance;
  std::vector<std::size_t> drops;
  // The fewest pieces a declared solution takes.
  std::size_t fewest = 0;
  // For each random drop that solved with fewer pieces: its pieces shifted a finger's error, one
  // at a time, by index in the second batch.
  std::map<std::size_t, std::vector<std::size_t>> shortShifts;
};

LevelCheck::LevelCheck(SessionFactory makeSession) : _makeSession(std::move(makeSession)) {}

// Returns one outcome per job, at the job's own position, on which the callers' stored indices
// rely. Both ways of running pass the outcome through EncodeOutcome and DecodeOutcome, so a field
// left out of the text is lost in either mode.
std::vector<JobOutcome> LevelCheck::RunJobs(const std::vector<CheckJob>& jobs) {
  std::vector<WorkerPool::Answer> answers;
  // With no workers each job gets a fresh game in this process, one after the other, and no start
  // is shared.
  if (_workers == 0) {
    for (const CheckJob& job : jobs) answers.push_back({EncodeOutcome(RunJob(job, _makeSession)), {}});
  } else {
    // The jobs of one level on one screen share a start: it is loaded once, and each job runs
    // in a copy of it.
    std::vector<std::vector<std::size_t>> groups;
    // Level and screen size together name a start, as both are fixed when it is prepared. A group
    // is made just before its first job is added, so front() below always has an element.
    std::map<std::tuple<std::string, int, int>, std::size_t> groupOf;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      auto key = std::make_tuple(jobs[i].level, jobs[i].screen.width, jobs[i].screen.height);
      auto [at, added] = groupOf.emplace(key, groups.size());
      if (added) groups.emplace_back();
      groups[at->second].push_back(i);
    }
    LevelStarts starts(_makeSession);
    WorkerPool pool(_workers);
    answers = pool.RunGroups(
        jobs.size(), groups,
        [&](std::size_t g) {
          // Any job of the group would do here, since they agree on level and screen.
          const CheckJob& first = jobs[groups[g].front()];
          starts.Prepare(first.level, first.screen);
        },
        [&](std::size_t i) { return EncodeOutcome(starts.RunPrepared(jobs[i])); },
        [&](std::size_t) { starts.Release(); });
  }
  std::vector<JobOutcome> outcomes;
  outcomes.reserve(answers.size());
  for (const WorkerPool::Answer& answer : answers) {
    if (!answer.failure.empty()) {
      // A run that broke off still fills its slot, or the later outcomes would move up and be read
      // as those of other jobs. It keeps done and reached false, and the reason is also listed as
      // a game error so that it shows in the level's result.
      JobOutcome failed;
      failed.why = "the game did not finish the run: " + answer.failure;
      failed.gameErrors.push_back(failed.why);
      outcomes.push_back(std::move(failed));
    } else {
      outcomes.push_back(DecodeOutcome(answer.text));
    }
  }
  return outcomes;
}

// Keeps the build order's own order and leaves out scenes whose names are not all digits.
std::vector<std::string> LevelCheck::NumberedLevels() {
  std::vector<std::string> levels;
  for (const std::string& name : _makeSession({})->BuildOrder())
    if (IsNumber(name)) levels.push_back(name);
  return levels;
}

// Works in phases because each needs the answers of the one before: the facts give the pieces to
// plan with, and the random drops show which solves need a second trial. Facts, plans and results
// all go by the position in `levels`.
std::vector<LevelCheckResult> LevelCheck::CheckAll(const std::vector<std::string>& levels) {
  // First a look at every level, then every run of every level in one batch, so the workers
  // stay busy across levels; then the verdicts, in the order of `levels`.
  std::vector<CheckJob> looks;
  for (const std::string& level : levels) looks.push_back({.kind = CheckJob::EKind::Inspect, .level = level});
  std::vector<JobOutcome> facts = RunJobs(looks);

  std::vector<CheckJob> jobs;
  std::vector<Plan> plans(levels.size());
  // The returned position in `jobs` is also the position of the outcome later, so jobs may be
  // appended but not reordered or removed.
  auto add = [&](CheckJob job) {
    jobs.push_back(std::move(job));
    return jobs.size() - 1;
  };
  for (std::size_t l = 0; l < levels.size(); ++l) {
    const std::string& level = levels[l];
    const LevelFacts& f = facts[l].facts;
    Plan& plan = plans[l];
    // Without facts or hints there is nothing to play. The level still gets a result below, but
    // one that ends after the look or the data check.
    if (!f.error.empty() || !facts[l].done || f.hints.empty()) continue;
    plan.planned = true;
    const std::vector<PiecePlacement>& hints = f.hints;
    plan.fewest = hints.size();
    // With three hints and a second solution of two pieces this is 2, so a random solve with two
    // pieces does not count as a short cut.
    if (!f.secondSolution.empty()) plan.fewest = std::min(plan.fewest, f.secondSolution.size());
    for (std::size_t s = 0; s < std::size(kScreens); ++s) {
      CheckJob job{.kind = CheckJob::EKind::Play, .level = level, .pieces = hints, .screen = kScreens[s]};
      // Just the run on the first screen keeps a replay; the file is named after the level alone,
      // so runs on several screens would write to the same one.
      if (s == 0 && !_replayFolder.empty()) job.replayFile = (_replayFolder / (level + ".json")).string();
      plan.screens.push_back(add(job));
    }
    if (!f.secondSolution.empty())
      plan.second = add(
          {.kind = CheckJob::EKind::Play, .level = level, .pieces = f.secondSolution, .screen = kScreens[0]});
    // No pieces are given: the ball is released on the bare level, which must not reach the goal.
    plan.empty = add({.kind = CheckJob::EKind::Play, .level = level, .screen = kScreens[0]});
    // Every strict subset with at least one piece (the empty one is the puzzle rule).
    const std::size_t n = hints.size();
    // A single hint has no strict subset besides the empty one. The upper bound limits the number
    // of runs, which doubles with each piece: 2^n - 2, so 6 for three hints and 62 for six.
    if (n >= 2 && n <= 6) {
      // Each bit of the mask keeps one hint. Starting at 1 leaves out the empty set, and the bound
      // leaves out the full one: for n = 3 the masks run from 1 to 6, and mask 5 keeps hints 1 and
      // 3.
      for (std::size_t mask = 1; mask + 1 < (std::size_t{1} << n); ++mask) {
        std::vector<std::size_t> kept;
        std::vector<PiecePlacement> pieces;
        for (std::size_t i = 0; i < n; ++i)
          if (mask & (std::size_t{1} << i)) {
            kept.push_back(i);
            pieces.push_back(hints[i]);
          }
        plan.subsets.emplace_back(
            add({.kind = CheckJob::EKind::Play, .level = level, .pieces = pieces, .screen = kScreens[0]}),
            kept);
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      for (int d = 0; d < kShiftDirections; ++d) {
        // A fresh copy for each run, so that one piece is moved while the others stay at their
        // exact places.
        std::vector<PiecePlacement> pieces = hints;
        Vec2 offset = ShiftOffset(d);
        pieces[i].position = pieces[i].position + offset;
        plan.shifts.emplace_back(
            add({.kind = CheckJob::EKind::Play, .level = level, .pieces = pieces, .screen = kScreens[0]}),
            "hint " + std::to_string(i + 1) + " shifted by (" + Number(offset.x) + ", " + Number(offset.y) +
                ")");
      }
      // Where the exact angle is the idea, a turned piece is meant to fail, so no turn is tried. A
      // hint beyond the end of exactAngle counts as free to turn.
      if (i < f.exactAngle.size() && f.exactAngle[i]) continue;
      for (float turn : {kTurnStep, -kTurnStep}) {
        std::vector<PiecePlacement> pieces = hints;
        pieces[i].rotation += turn;
        plan.turns.emplace_back(
            add({.kind = CheckJob::EKind::Play, .level = level, .pieces = pieces, .screen = kScreens[0]}),
            "hint " + std::to_string(i + 1) + " turned " + Number(turn) + "°");
      }
    }
    for (const PiecePlacement& hint : hints)
      plan.clearance.push_back(
          add({.kind = CheckJob::EKind::Clearance, .level = level, .pieces = {hint}, .screen = kScreens[0]}));
    // The drops use the whole tray, decoys and lesson pieces included, as a player could. Place
    // and angle are left at zero because a random drop draws its own.
    std::vector<PiecePlacement> tray;
    for (const TrayEntryFacts& entry : f.tray) tray.push_back({entry.kind, {}, 0});
    for (EDraggableType kind : f.lessonKinds) tray.push_back({kind, {}, 0});
    DropArea area;
    area.ballStart = f.ballStart;
    const std::uint32_t seed = LevelSeed(level);
    // One release per drop, each with its own seed: the multiplier is odd, so different d give
    // different seeds modulo 2^32. An empty tray gets no drops.
    for (int d = 0; d < _randomDrops && !tray.empty(); ++d)
      plan.drops.push_back(add({.kind = CheckJob::EKind::RandomDrops,
                                .level = level,
                                .pieces = tray,
                                .screen = kScreens[0],
                                .maxReleases = 1,
                                .seed = seed + static_cast<std::uint32_t>(d) * 2654435761u,
                                .area = area}));
  }
  std::vector<JobOutcome> outcomes = RunJobs(jobs);

  // A drop that solves with fewer pieces than the solution is a short cut only if a player could
  // find it again: its pieces shifted a finger's error must mostly still solve. A lone lucky
  // place is not one.
  std::vector<CheckJob> shortJobs;
  for (std::size_t l = 0; l < levels.size(); ++l) {
    Plan& plan = plans[l];
    for (std::size_t index : plan.drops) {
      const JobOutcome& o = outcomes[index];
      // Going on from here means the drop solved with fewer pieces than the smallest declared
      // solution. With fewest = 3, a solve with two pieces leads to 2 × 8 = 16 further runs.
      if (!o.reached || o.placed.size() >= plan.fewest) continue;
      // The key is an index into `outcomes`, while the values are indices into `shortOutcomes`;
      // the two batches must not be mixed up.
      std::vector<std::size_t>& shifted = plan.shortShifts[index];
      for (std::size_t i = 0; i < o.placed.size(); ++i)
        for (int d = 0; d < kShiftDirections; ++d) {
          std::vector<PiecePlacement> pieces = o.placed;
          pieces[i].position = pieces[i].position + ShiftOffset(d);
          shortJobs.push_back(
              {.kind = CheckJob::EKind::Play, .level = levels[l], .pieces = pieces, .screen = kScreens[0]});
          shifted.push_back(shortJobs.size() - 1);
        }
    }
  }
  std::vector<JobOutcome> shortOutcomes = RunJobs(shortJobs);

  std::vector<LevelCheckResult> results;
  for (std::size_t l = 0; l < levels.size(); ++l) {
    LevelCheckResult r;
    r.level = levels[l];
    const JobOutcome& look = facts[l];
    const LevelFacts& f = look.facts;
    const Plan& plan = plans[l];
    std::set<std::string> errors;
    // The set drops repeats while the vector keeps the order of first sight. That also lets an
    // outcome be read twice, as the first screen's is, without listing its errors again.
    auto gather = [&](const JobOutcome& o) {
      for (const std::string& e : o.gameErrors)
        if (errors.insert(e).second) r.gameErrors.push_back(e);
    };
    gather(look);
    // The look itself failed, so there are no facts to judge; the verdicts keep their defaults.
    if (!look.done) {
      r.error = look.why.empty() ? "the level could not be looked at" : look.why;
      r.missing = f.missing;
      results.push_back(std::move(r));
      continue;
    }
    r.hints = f.hints;
    r.notes = f.notes;

    // Sane data.
    r.sane = true;
    // For flaws found here. Those from the look are already copied into the notes, so further down
    // they just clear `sane` and are not added again.
    auto flaw = [&](const std::string& note) {
      r.sane = false;
      r.notes.push_back(note);
    };
    if (!f.inBuildOrder)
      flaw("the level is not in the build order (assets/build-order.json): no player reaches it");
    if (f.maxTries < kMinTries || f.maxTries > kMaxTries)
      flaw("MaxTries is " + std::to_string(f.maxTries) + "; the guide's range is " +
           std::to_string(kMinTries) + "–" + std::to_string(kMaxTries));
    if (f.maxDuration < kMinDuration || f.maxDuration > kMaxDuration)
      flaw("MaxDuration is " + Number(f.maxDuration) + " s; the guide's range is " + Number(kMinDuration) +
           "–" + Number(kMaxDuration) + " s");
    if (!f.notes.empty()) r.sane = false;
    if (f.hints.empty()) flaw("the level has no hint ghost");
    const std::size_t entries = f.tray.size() + f.lessonKinds.size();
    if (entries < 1 || entries > static_cast<std::size_t>(kMaxTrayEntries))
      flaw("the tray has " + std::to_string(entries) + " entries; a level has 1 to " +
           std::to_string(kMaxTrayEntries));
    {
      // The solution takes the entries of each kind in tray order; those left over must be
      // the level's decoys, and a decoy is no piece the solution needs.
      std::map<EDraggableType, int> needed;
      // Counts the hints of each kind, then takes off the lesson pieces, which are handed out
      // besides the tray. With two Rect hints and three Rect entries that are no decoys, the count
      // goes 2, 1, 0 and the third entry is flagged.
      for (const PiecePlacement& h : f.hints) ++needed[h.kind];
      for (EDraggableType kind : f.lessonKinds) --needed[kind];
      for (const TrayEntryFacts& e : f.tray) {
        if (e.decoy) continue;
        int& left = needed[e.kind];
        if (left <= 0) flaw("the tray entry " + e.path + " is used by no hint; mark it a decoy if it is one");
        --left;
      }
      // Runs after the ordinary entries have been taken off, so a positive count is what they
      // could not supply. Lowering it flags no more decoys than are needed: with one piece short
      // and two decoys of its kind, just the first is named.
      for (const TrayEntryFacts& e : f.tray)
        if (e.decoy && needed[e.kind] > 0) {
          flaw("the tray entry " + e.path + " is marked a decoy, but the solution needs it");
          --needed[e.kind];
        }
    }

    if (!plan.planned) {
      results.push_back(std::move(r));
      continue;
    }
    // Reads an outcome and collects its game errors in one step, so a run looked up this way
    // cannot lose them.
    auto outcome = [&](std::size_t index) -> const JobOutcome& {
      gather(outcomes[index]);
      return outcomes[index];
    };

    // Solvable, on every screen shape.
    const JobOutcome& solution = outcome(plan.screens.front());
    r.solvable = solution.done && solution.reached;
    // Weaker than solvable: it also holds when the run did not count as reached but its reason
    // starts with these words. rfind at position 0 is a prefix test, so rewording the reason where
    // it is written would change this verdict.
    r.solutionReached =
        solution.reached || (solution.done && solution.why.rfind("the goal is reached", 0) == 0);
    r.solutionTries = solution.tries;
    r.solutionTime = solution.time;
    r.replayPath = solution.replayPath;
    if (!solution.replayError.empty())
      r.notes.push_back("the replay of the solution was not kept: " + solution.replayError);
    if (!r.solvable) r.notes.push_back("with the solution: " + solution.why);
    // A declared second solution must work as well; if it fails, the level is not solvable even
    // though the hints are.
    if (plan.second) {
      const JobOutcome& second = outcome(*plan.second);
      if (!second.reached) {
        r.solvable = false;
        r.notes.push_back("with the second solution: " + second.why);
      }
    }
    r.screensAgree = true;
    // The first screen is compared with itself and so always agrees; it stays in the loop to get
    // its row in `screens`. The others must match in both reaching the goal and the number of
    // tries; game time is not compared.
    for (std::size_t s = 0; s < plan.screens.size(); ++s) {
      const JobOutcome& o = outcome(plan.screens[s]);
      r.screens.push_back({kScreens[s], o.reached, o.tries});
      if (o.reached != solution.reached || o.tries != solution.tries) {
        r.screensAgree = false;
        r.notes.push_back(
            "at " + std::to_string(kScreens[s].width) + "×" + std::to_string(kScreens[s].height) +
            " the solution " + (o.reached ? "reaches the goal at try " + std::to_string(o.tries) : o.why) +
            ", unlike at " + std::to_string(kScreens[0].width) + "×" + std::to_string(kScreens[0].height));
      }
    }

    // A puzzle.
    const JobOutcome& empty = outcome(plan.empty);
    // Not reaching the goal is not enough: the run must have been done and must give this very
    // reason, so a run that failed for another cause proves nothing. This too depends on the
    // wording of the reason.
    r.puzzle = empty.done && !empty.reached && empty.why.rfind("the goal is not reached", 0) == 0;
    if (empty.reached)
      r.notes.push_back("with no piece placed the ball reaches the goal");
    else if (!r.puzzle)
      r.notes.push_back("with no piece placed: " + empty.why);

    // Droppable, with a finger's error of room.
    r.droppable = true;
    for (std::size_t i = 0; i < plan.clearance.size(); ++i) {
      const JobOutcome& o = outcome(plan.clearance[i]);
      // No flags means the hint's place was never tested, which counts against the level.
      if (!o.done || o.overlaps.empty()) {
        r.droppable = false;
        r.notes.push_back("hint " + std::to_string(i + 1) + ": " + o.why);
        continue;
      }
      if (o.overlaps.front()) {
        r.droppable = false;
        r.notes.push_back("hint " + std::to_string(i + 1) + " (" + Describe(f.hints[i]) +
                          ") overlaps something fixed");
      }
      int blocked = 0;
      // Flag 0 is the hint's own place, judged above, so the tally starts at 1. With eight places
      // around it and two blocked, tried grows by 8 and good by 6, and the hint still fails, since
      // one blocked place is enough.
      for (std::size_t k = 1; k < o.overlaps.size(); ++k) {
        ++r.clearance.tried;
        if (o.overlaps[k])
          ++blocked;
        else
          ++r.clearance.good;
      }
      if (blocked > 0) {
        r.droppable = false;
        r.notes.push_back("hint " + std::to_string(i + 1) + " (" + Describe(f.hints[i]) + ") lies within " +
                          Number(kFingerError) + " of something fixed: aimed at, it turns red in " +
                          std::to_string(blocked) + " of " + std::to_string(o.overlaps.size() - 1) +
                          " directions");
      }
    }

    // Tolerant.
    std::vector<std::string> misses;
    for (const auto& [index, label] : plan.shifts) {
      const JobOutcome& o = outcome(index);
      // A refused drop is counted apart and left out of `tried`, so the share covers runs that
      // were not refused. With 8 shifts, 2 refused and 3 solving, it is 3 of 6.
      if (o.refused) {
        ++r.shiftsRefused;
        continue;
      }
      ++r.shifts.tried;
      if (o.reached)
        ++r.shifts.good;
      else
        misses.push_back(label + ": " + o.why);
    }
    for (const auto& [index, label] : plan.turns) {
      const JobOutcome& o = outcome(index);
      if (o.refused) {
        // Refused turns go into the same counter as refused shifts.
        ++r.shiftsRefused;
        continue;
      }
      ++r.turns.tried;
      if (o.reached)
        ++r.turns.good;
      else
        misses.push_back(label + ": " + o.why);
    }
    // Shifts and turns must each pass by themselves, so a good share of one cannot make up for the
    // other. When each hint has an exact angle no turn is tried, and what Share() gives for an
    // empty tally decides that half.
    r.tolerant = r.solvable && r.shifts.Share() >= kMinTolerance && r.turns.Share() >= kMinTolerance;
    if (r.solvable && !r.tolerant) {
      r.notes.push_back("finicky: " + std::to_string(r.shifts.good) + " of " +
                        std::to_string(r.shifts.tried) + " shifts and " + std::to_string(r.turns.good) +
                        " of " + std::to_string(r.turns.tried) + " turns still solve (at least " +
                        std::to_string(static_cast<int>(kMinTolerance * 100)) + " % must)");
      for (const std::string& m : misses) r.notes.push_back("  " + m);
    }

    // Every piece needed.
    r.everyPieceNeeded = true;
    for (const auto& [index, kept] : plan.subsets) {
      const JobOutcome& o = outcome(index);
      // Here good means that the subset does not solve the level, the reverse of the shift and
      // turn tallies.
      ++r.subsets.tried;
      if (!o.reached) {
        ++r.subsets.good;
        continue;
      }
      r.everyPieceNeeded = false;
      std::string which;
      // Hints are numbered from 1 in notes: kept positions 0 and 2 read "1 and 3".
      for (std::size_t i : kept) which += (which.empty() ? "" : " and ") + std::to_string(i + 1);
      r.notes.push_back("hints " + which + " alone solve it: the other pieces are not needed");
    }

    // No skip.
    std::vector<PiecePlacement> intended = f.hints;
    // Pieces of the second solution count as intended places too, so a drop near one of them is
    // not far.
    intended.insert(intended.end(), f.secondSolution.begin(), f.secondSolution.end());
    const std::size_t fewest = plan.fewest;
    int shown = 0, shownShort = 0;
    for (std::size_t index : plan.drops) {
      const JobOutcome& o = outcome(index);
      ++r.drops.tried;
      if (!o.reached) continue;
      ++r.drops.good;
      // Far means that each dropped piece is at least kFarFromHint from each intended place,
      // whatever the kinds; one piece near a hint is enough to make it false. The empty test is
      // needed because all_of holds on an empty list.
      bool far =
          !o.placed.empty() && std::all_of(o.placed.begin(), o.placed.end(), [&](const PiecePlacement& p) {
            return std::all_of(intended.begin(), intended.end(), [&](const PiecePlacement& h) {
              return Vec2::Distance(p.position, h.position) >= kFarFromHint;
            });
          });
      std::string what;
      for (const PiecePlacement& p : o.placed) what += (what.empty() ? "" : ", ") + Describe(p);
      std::string line = what + (far ? " (far from every hint)" : "");
      if (auto shifted = plan.shortShifts.find(index); shifted != plan.shortShifts.end()) {
        RunTally again;
        for (std::size_t s : shifted->second) {
          const JobOutcome& moved = shortOutcomes[s];
          gather(moved);
          // As with the shifts of the hints, refused places do not count as tries, so a short
          // solve is judged by the moves that were not refused.
          if (moved.refused) continue;
          ++again.tried;
          again.good += moved.reached ? 1 : 0;
        }
        // If no shifted run counted, nothing shows that a player could repeat the solve, so it is
        // put down to luck.
        const bool repeatable = again.tried > 0 && again.Share() >= kMinTolerance;
        line += " (fewer pieces than the solution; shifted, " + std::to_string(again.good) + " of " +
                std::to_string(again.tried) + " solve" + (repeatable ? ": a short cut)" : ": luck)");
        if (repeatable) {
          ++r.shortSolves;
          // At most three such notes are written per level, while shortSolves goes on counting;
          // far solves have a limit of their own.
          if (shownShort++ < 3)
            r.notes.push_back("skip: " + what + " solves it with fewer pieces than the solution's " +
                              std::to_string(fewest) + ", and still does when moved a finger's error");
        }
      }
      // Each solving drop is listed here, before the test for far, so the list also holds those
      // that are no skip.
      r.solvingDrops.push_back(line);
      if (!far) continue;
      ++r.farSolves;
      if (shown++ < 3) r.notes.push_back("skip: " + what + " solves it far from every hint");
    }
    // Three separate ways to fail: too large a share of solving drops, a single far solve, or a
    // single repeatable short cut. With no drops tried, the share is not asked for and the level
    // passes.
    r.noSkip =
        (r.drops.tried == 0 || r.drops.Share() <= kMaxSkipShare) && r.farSolves == 0 && r.shortSolves == 0;
    if (r.drops.tried > 0 && r.drops.Share() > kMaxSkipShare)
      r.notes.push_back(std::to_string(r.drops.good) + " of " + std::to_string(r.drops.tried) +
                        " random drops solve it (at most " +
                        std::to_string(static_cast<int>(kMaxSkipShare * 100)) + " % may)");
    results.push_back(std::move(r));
  }
  return results;
}

}  // namespace bw
