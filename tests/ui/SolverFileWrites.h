#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <functional>
#include <string>
#include <vector>

#include "app/TMainForm.h"
#include "support/RecordingUserPort.h"

// The commands of the main window that write the solver's file, run with
// the user's answers scripted, and the notice that names what the solver
// does not get.

// A command that writes the solver's file, with the user's answers to what
// it asks.
struct SolverFileWrite {
  const char* what;
  std::function<void()> act;
  std::vector<bool> answers;  // OK on "Update this *.ipt file", Cancel on the solver's "FilePath"
};

// Save (F12) and Run All Analyses of `form`, which write every analysis.
inline std::vector<SolverFileWrite> SaveAndRunAll(TMainForm& form) {
  return {{"Save", [&form] { form.Save1->trigger(); }, {}},
          {"Run All Analyses", [&form] { form.RunAnalysis->trigger(); }, {true, false}}};
}

// Runs `write` with its answers scripted on `user`, whose record starts
// afresh; each answer is asked for.
inline void RunWithAnswers(const SolverFileWrite& write, RecordingUserPort& user) {
  user.Reset();
  for (bool answer : write.answers) user.answers.push_back(answer);
  write.act();
  EXPECT_TRUE(user.answers.empty());
}

// The start of the notice that names what the solver does not get.
inline const std::string kSolverOmissions = "The solver does not get everything the model shows:";

// The notices `user` was shown that name what the solver does not get.
inline std::vector<std::string> OmissionNotices(const RecordingUserPort& user) {
  std::vector<std::string> out;
  for (const std::string& n : user.Notices())
    if (n.rfind(kSolverOmissions, 0) == 0) out.push_back(n);
  return out;
}
