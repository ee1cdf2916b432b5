// The file picker in an ImGui context with no renderer, driven through its
// state functions from inside the frames it runs, as the shell's file
// dialogs meet it.
#include "interface/ui/file_picker.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "interface/media/media_shell.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/shell_fixture.h"
#include "interface/ui/ui_frame.h"
#include "interface/ui/headless_imgui.h"

namespace {

// Fixture that plays the user from inside the picker's own modal loop. A test fills steps, Ask
// runs the dialog, and the frame hook runs one step after each rendered frame until the picker is
// done or the steps run out.
class FilePicker : public ::testing::Test {
 protected:
  zvshell::HostScope host;
  zvshell::HomeScope home;
  // The frame hook is a plain function pointer, so its lambda can capture nothing and reaches the
  // running test through this pointer.
  static FilePicker* self;
  // What the user does in each frame the picker runs, in order.
  std::vector<std::function<void()>> steps;
  // Index of the next step. It keeps its value after a dialog ends, so a test that calls Ask twice
  // sets it back to 0.
  std::size_t step = 0;

  void SetUp() override {
    self = this;
    zvtest::HeadlessImGuiContext();
    for (const char* f : {"state/a.zs", "state/alpha 01.zs", "state/b.ZS", "state/notes.txt"}) {
      zvshell::WriteFile(home.Path(f), "x");
    }
    std::filesystem::create_directories(home.Path("state/sub"));
    pUiRunFrame = [](void (*draw)()) {
      ImGui::NewFrame();
      draw();
      ImGui::Render();
      // The step runs after Render, so what it changes shows in the next frame. True keeps the
      // picker's loop going, even when the step has just finished the dialog.
      if (self->step < self->steps.size()) {
        self->steps[self->step++]();
        return true;
      }
      return false;  // the window closes: the picker is cancelled
    };
  }
  void TearDown() override {
    pUiRunFrame = nullptr;
    ImGui::DestroyContext();
  }
  static AppFileRequest Request(int save) {
    return {save, save ? "Save State" : "Load State", "Zorvane Save States (*.zs)", "*.zs", "state", "zs", save};
  }
  int Ask(int save, const char* initial) {
    // szAppFileName goes both ways: it carries the initial name or pattern in, and the chosen full
    // path is read from it afterwards.
    std::snprintf(szAppFileName, sizeof(szAppFileName), "%s", initial);
    return FilePickerDialog(Request(save));
  }
  std::string Canon(const std::string& relative) const {
    // Resolves links in the part of the path that exists, so the comparison holds when the
    // temporary home is reached through a link.
    return std::filesystem::weakly_canonical(home.Path(relative)).string();
  }
};
FilePicker* FilePicker::self = nullptr;

TEST_F(FilePicker, ASaveDialogListsItsFolderAndAddsTheExtension) {
  steps = {[&] {
             EXPECT_EQ(FilePickerCurrent(), Canon("state"));
             EXPECT_EQ(FilePickerFolders(), std::vector<std::string>{"sub"});
             // The pattern ignores case, so b.ZS is listed for *.zs, while notes.txt is left out.
             EXPECT_EQ(FilePickerFiles(), (std::vector<std::string>{"a.zs", "alpha 01.zs", "b.ZS"}));
             EXPECT_EQ(FilePickerName(), "alpha");
             EXPECT_EQ(FilePickerEnter("nothere"), 1);
             EXPECT_EQ(FilePickerEnter("sub"), 0);
             EXPECT_TRUE(FilePickerFiles().empty());
           },
           [] { EXPECT_EQ(FilePickerChoose(), 0); }};
  EXPECT_EQ(Ask(1, "alpha"), 0);
  EXPECT_EQ(std::string(szAppFileName), Canon("state/sub") + "/alpha.zs");
}

TEST_F(FilePicker, ReplacingAFileIsAskedFirst) {
  steps = {[] {
             // With the extension added, "a" names a.zs, which SetUp wrote, so choosing returns 1
             // and leaves the question open.
             FilePickerSetName("a");
             EXPECT_EQ(FilePickerChoose(), 1);
             EXPECT_TRUE(FilePickerAsking());
           },
           [] {
             FilePickerAnswer(false);
             EXPECT_TRUE(FilePickerIsOpen());
             FilePickerChoose();
           },
           [] { FilePickerAnswer(true); }};
  EXPECT_EQ(Ask(1, "alpha"), 0);
  EXPECT_EQ(std::string(szAppFileName), Canon("state") + "/a.zs");
  // Three steps ran: the question, the refusal with a second choice, and the acceptance.
  EXPECT_EQ(step, 3u);
}

TEST_F(FilePicker, AnOpenDialogTakesOnlyAFileThatExists) {
  steps = {[] {
             // A pattern in the initial name lists only what matches it.
             EXPECT_EQ(FilePickerFiles(), std::vector<std::string>{"alpha 01.zs"});
             EXPECT_EQ(FilePickerName(), "");
             FilePickerSetName("missing");
             EXPECT_EQ(FilePickerChoose(), 1);
             FilePickerSetName("alpha 01.zs");
             EXPECT_EQ(FilePickerChoose(), 0);
           }};
  EXPECT_EQ(Ask(0, "alpha*.zs"), 0);
  EXPECT_EQ(std::string(szAppFileName), Canon("state") + "/alpha 01.zs");

  step = 0;
  steps = {[] { FilePickerCancel(); }};
  EXPECT_EQ(Ask(0, "*.zs"), 1);
  // The window closing cancels the picker, and so does having none.
  step = 0;
  steps.clear();
  EXPECT_EQ(Ask(0, "*.zs"), 1);
  pUiRunFrame = nullptr;
  EXPECT_EQ(Ask(1, "x"), 1);
  EXPECT_FALSE(FilePickerIsOpen());
}

TEST_F(FilePicker, TheShellsDialogsGoThroughIt) {
  host.ops.pFileDialog = FilePickerDialog;
  steps = {[] {
    // AppFileDialog pauses emulation while the picker is up; the checks after the call expect the
    // pause gone again.
    EXPECT_EQ(bPaused, 1);
    FilePickerSetName("chosen");
    FilePickerChoose();
  }};
  bPaused = 0;
  EXPECT_EQ(AppFileDialog(Request(1)), 0);
  EXPECT_EQ(bPaused, 0);
  EXPECT_EQ(std::string(szAppFileName), Canon("state") + "/chosen.zs");
  host.ops.pFileDialog = nullptr;
}

}  // namespace
