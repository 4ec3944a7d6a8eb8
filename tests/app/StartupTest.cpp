/*
 * Checks the state the program is in right after its start, and how it ends: which components the
 * application owns, what the form descriptions produced and which globals are set. Other tests
 * build on these starting values; the arrow buttons move rather than resize, for example, because
 * RBPosMove starts out checked. Closing the main form ends the program, while closing the editor
 * hides it.
 */
#include "app/ProgramFixture.h"
#include "controls/HintWindow.h"

using namespace formlib;

using StartupTest = ProgramTest;

TEST_F(StartupTest, ApplicationOwnsHintWindowThenMainFormThenEditor) {
  // Stops the test on a wrong count, since the lines below index components 0 to 2.
  ASSERT_EQ(Application->ComponentCount(), 3);
  EXPECT_EQ(Application->Components(0)->ClassName(), "THintWindow");
  EXPECT_EQ(Application->Components(0)->Name(), "");
  EXPECT_EQ(Application->Components(1), Form1);
  EXPECT_EQ(Application->Components(2), ModifyConponentForm);
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(Form1->Name(), "Form1");
  EXPECT_EQ(Editor().Name(), "ModifyConponentForm");
}

TEST_F(StartupTest, OnlyTheMainFormIsShown) {
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(Editor().Visible());
  EXPECT_EQ(FocusComponent, nullptr);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(StartupTest, FormsAreBuiltFromTheirDescriptions) {
  // These counts change with every component added to or removed from a form's description.
  EXPECT_EQ(Form1->ComponentCount(), 18);
  EXPECT_EQ(Editor().ComponentCount(), 24);
  EXPECT_EQ(Form1->Caption(), "Form1");
  EXPECT_EQ(Editor().Caption(), "Modify Component Form");
  EXPECT_EQ(Editor().FormStyle(), fsStayOnTop);
  EXPECT_EQ(Editor().BorderIcons(), biSystemMenu);
  EXPECT_EQ(Form1->Button1->Parent(), Form1->TabSheet1);
  EXPECT_EQ((TPoint{Form1->Button1->Left(), Form1->Button1->Top()}), (TPoint{41, 41}));
  EXPECT_EQ(Form1->Button1->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(Form1->Button1->Font().Size(), 8);
  EXPECT_EQ(Editor().Label3->Font().Height(), -20);
  // The up arrow's picture is 30 x 32 and the left arrow's 32 x 30, so swapped pictures would be
  // noticed.
  EXPECT_EQ(Editor().btnComponentUp->Glyph().Width(), 30);
  EXPECT_EQ(Editor().btnComponentUp->Glyph().Height(), 32);
  EXPECT_EQ(Editor().btnComponentLeft->Glyph().Width(), 32);
  EXPECT_EQ(Editor().btnComponentLeft->Glyph().Height(), 30);
  EXPECT_EQ(Editor().btnComponentLeft->Glyph().BitsPerPixel(), 24);
  EXPECT_TRUE(Editor().RBNormal->Checked());
  EXPECT_TRUE(Editor().RBPosMove->Checked());
  EXPECT_EQ(Editor().edComponentShift->Text(), "5");
  EXPECT_EQ(Editor().CBSize->Text(), "8");
}

TEST_F(StartupTest, FileNamesLieBesideAWritableExecutable) {
  EXPECT_EQ(Editor().LayoutFileName, (Directory() / "ComStyle.cs").string());
  EXPECT_EQ(Editor().LanguageFileName, (Directory() / "LanguageJ.ini").string());
}

TEST_F(StartupTest, Button1ReportsTheClassOfItsParent) {
  input.Click(*Form1->Button1);
  // The button sits on TabSheet1, hence this class name. Other tests take the same message as the
  // sign that Button1's own click handler ran.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"TTabSheet"});
}

TEST_F(StartupTest, ClosingTheMainFormEndsTheProgramEvenWithTheEditorOpen) {
  OpenEditor();
  input.CloseForm(*Form1);
  EXPECT_TRUE(Backend().QuitRequested());
}

TEST_F(StartupTest, ClosingTheEditorOnlyHidesIt) {
  OpenEditor();
  input.CloseForm(Editor());
  EXPECT_FALSE(Editor().Visible());
  EXPECT_FALSE(Backend().QuitRequested());
  // The editor is still owned by the application, so its global stays valid and it can be opened
  // again.
  EXPECT_EQ(Application->ComponentCount(), 3);
}

TEST_F(StartupTest, TheProgramsEndLeavesNoGlobalBehind) {
  OpenEditor();
  ChooseForm("Form1");
  SelectComponent("Button1");
  // Ends the program with a control still selected, so that the null checks below have something
  // to prove.
  ASSERT_EQ(FocusComponent, Form1->Button1);

  EndProgram();

  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(ModifyConponentForm, nullptr);
  EXPECT_EQ(FocusComponent, nullptr);
  EXPECT_EQ(Application, nullptr);
  EXPECT_EQ(GetCaptureControl(), nullptr);
}
