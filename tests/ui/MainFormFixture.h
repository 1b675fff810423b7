#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/TMainForm.h"
#include "editing/ModelFileIO.h"
#include "files/ModelSession.h"
#include "model/ElementDB.h"
#include "support/ModelFixture.h"
#include "support/RecordingUserPort.h"

// A reader that records what it was asked to read and fills the model with
// what the test gives it.
class FakeModelReader : public ModelFileReader {
 public:
  ModelReadOutcome Read(const std::string& path) override {
    paths.push_back(path);
    // What a reader hands over beside the registries goes to the model
    // session.
    SessionState read;
    read.title = title;
    read.forceUnitWord = "kN";
    read.lengthUnitWord = "m";
    read.geometricNL = geometricNL;
    read.readWithLosses = !outcome.complete;
    ModelSession::Instance()->Take(read);
    if (fill) fill();
    return outcome;
  }
  std::vector<std::string> paths;
  std::function<void()> fill;
  ModelReadOutcome outcome{true, true};
  std::string title = "Read title";
  int geometricNL = 1;
};

// A writer that writes a fixed text after the header lines it takes from the
// session.
class FakeModelWriter : public ModelFileWriter {
 public:
  void Write(std::ostream& os, const std::string& targetPath) override {
    ++calls;
    paths.push_back(targetPath);
    os << "VORTAN\n" << ModelSession::Instance()->state.title << "\nkgf\nm\nSTOP\n";
  }
  int calls = 0;
  std::vector<std::string> paths;
};

// A main window over the start-up model, with the user's answers scripted and
// the file dialogs answered by the test.
class MainFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RestoreStartupState();
    form = std::make_unique<TMainForm>();
    UserPort::Install(&user);
    programChooseOpenFile = form->ChooseOpenFile;
    programChooseSaveFile = form->ChooseSaveFile;
    programAskTitle = form->AskTitle;
    form->ChooseOpenFile = [this] { return openName; };
    form->ChooseSaveFile = [this] { return saveName; };
    form->AskTitle = [this] { return title; };
  }
  void TearDown() override {
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserPort::Install(nullptr);
    ModelFileIO::InstallProjectReader(nullptr);
    ModelFileIO::InstallSap2000Reader(nullptr);
    ModelFileIO::InstallWriter(nullptr);
    RestoreStartupState();
  }

  RecordingUserPort user;
  std::unique_ptr<TMainForm> form;
  QString openName;
  QString saveName;
  QString title;
  // The window's own file dialogs, for tests that let them open.
  std::function<QString()> programChooseOpenFile;
  std::function<QString()> programChooseSaveFile;
  decltype(TMainForm::AskTitle) programAskTitle;
};
