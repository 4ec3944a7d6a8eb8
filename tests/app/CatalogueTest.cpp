/*
 * Follows the editor's lists of forms and components from its first showing through choosing,
 * hiding, closing and reopening. Opening builds the entries of CBFormSelect and a set of hidden
 * list boxes, and choosing a form by its exact name fills LBComponentSelect and shows that form.
 * Closing the editor releases the hidden lists and the grab handles but leaves the visible boxes
 * as they were; the next opening starts them afresh. The tests drive this through the fixture's
 * input, so the order of opening, choosing and closing is what each of them is about.
 */
#include "app/ProgramFixture.h"

using namespace formlib;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using CatalogueTest = ProgramTest;

namespace {

// Last component first: the 17 names end with PageControl1 at index 16, which a test below uses to
// reach its object.
const std::vector<std::string> kForm1Listed = {
    "Label9",    "Label8", "Label7",  "Label6",    "Label5",      "Label4",
    "Label3",    "Label2", "Label1",  "Panel1",    "Button2",     "Button3",
    "TabSheet2", "Memo1",  "Button1", "TabSheet1", "PageControl1"};

// These 24 names are the whole of the editor's fixed components. The list boxes and grab handles
// it creates while open are its components too, but must not appear here.
const std::vector<std::string> kEditorListed = {"btnModifyFormClose",
                                                "LBComponentSelect",
                                                "CBFormSelect",
                                                "btnLoad",
                                                "btnSave",
                                                "RBSizeChange",
                                                "RBPosMove",
                                                "edComponentShift",
                                                "btnComponentDown",
                                                "btnComponentRight",
                                                "btnComponentLeft",
                                                "btnComponentUp",
                                                "GBComponentPos",
                                                "RBNormal",
                                                "CBSize",
                                                "RBStrikeOut",
                                                "RBUnderline",
                                                "RBItalic",
                                                "RBBlod",
                                                "Label1",
                                                "GBFontStyle",
                                                "StatusBar1",
                                                "Label4",
                                                "Label3"};

}  // namespace

TEST_F(CatalogueTest, FirstShowListsTheFormsInReverseOrder) {
  OpenEditor();
  EXPECT_TRUE(Editor().Visible());
  EXPECT_THAT(Texts(Editor().CBFormSelect->Items()), ElementsAre("ModifyConponentForm", "Form1"));
  // Each entry carries a pointer to its form next to the name; index 1 is Form1 because of the
  // reverse order.
  EXPECT_EQ(Editor().CBFormSelect->Items().Objects(1), Form1);
  EXPECT_EQ(Editor().CBFormSelect->Text(), "");
  EXPECT_THAT(Texts(Editor().LBComponentSelect->Items()), IsEmpty());
  // One more list than the two forms offered: the first is empty, and the tests below use index 1
  // as a list that must survive a second opening.
  ASSERT_EQ(Editor().FormLists.size(), 3u);
  EXPECT_EQ(Editor().FormLists[0]->Items().Count(), 0);
  EXPECT_FALSE(Editor().FormLists[0]->Visible());
  EXPECT_EQ(Editor().FormLists[0]->Parent(), &Editor());
  // The hidden lists have no name, which tells them apart from the editor's fixed components.
  EXPECT_EQ(Editor().FormLists[0]->Name(), "");
  EXPECT_EQ(Editor().GrabHandleCount, 8);
}

TEST_F(CatalogueTest, ChoosingAFormListsItsComponentsWithAFontInReverseOrder) {
  OpenEditor();
  ChooseForm("Form1");
  EXPECT_EQ(Texts(Editor().LBComponentSelect->Items()), kForm1Listed);
  // Names and objects run in parallel, so the last name must come with the last object.
  EXPECT_EQ(Editor().LBComponentSelect->Items().Objects(16), Form1->PageControl1);

  // The editor is itself one of the forms it can list, and choosing it replaces Form1's names.
  ChooseForm("ModifyConponentForm");
  EXPECT_EQ(Texts(Editor().LBComponentSelect->Items()), kEditorListed);
}

TEST_F(CatalogueTest, ChoosingAHiddenFormShowsIt) {
  OpenEditor();
  Form1->Hide();
  ChooseForm("Form1");
  EXPECT_TRUE(Form1->Visible());
}

// Case, prefixes and near misses all count as no match. The result is an empty list, not the
// previous one, and no form is shown.
TEST_F(CatalogueTest, TypedNamesMustMatchExactly) {
  OpenEditor();
  for (const char* typed : {"form1", "FORM1", "Form", "Form2", "", "MainForm"}) {
    // Fills the list and then hides the form, so that an empty list proves it was cleared and a
    // hidden form proves nothing was shown.
    ChooseForm("Form1");
    Form1->Hide();
    input.TypeText(*Editor().CBFormSelect, typed);
    EXPECT_THAT(Texts(Editor().LBComponentSelect->Items()), IsEmpty()) << typed;
    EXPECT_FALSE(Form1->Visible()) << typed;
    Form1->Show();
  }
  input.TypeText(*Editor().CBFormSelect, "Form1");
  EXPECT_EQ(Texts(Editor().LBComponentSelect->Items()), kForm1Listed);
}

TEST_F(CatalogueTest, SecondClickOnButton2LeavesTheEditorAsItIs) {
  OpenEditor();
  ChooseForm("Form1");
  // Kept to compare addresses: a rebuilt catalogue would have a new list box here, even with the
  // same names in it.
  TListBox* const first_list = Editor().FormLists[1];
  OpenEditor();
  EXPECT_EQ(Editor().CBFormSelect->Text(), "Form1");
  EXPECT_EQ(Texts(Editor().LBComponentSelect->Items()), kForm1Listed);
  EXPECT_EQ(Editor().FormLists[1], first_list);
}

// Only the name of Form1 hides anything. The editor's own name, a form that is not offered, an
// unknown name and no name leave both windows visible, and no case asks the program to quit.
TEST_F(CatalogueTest, ModifyFormCloseHidesOnlyAChosenOrdinaryForm) {
  struct Case {
    const char* text;
    bool form1_hidden;
  };
  for (const Case& c : {Case{"Form1", true}, Case{"ModifyConponentForm", false},
                        Case{"MainForm", false}, Case{"", false}, Case{"NoSuchForm", false}}) {
    OpenEditor();
    input.TypeText(*Editor().CBFormSelect, c.text);
    input.Click(*Editor().btnModifyFormClose);
    EXPECT_EQ(Form1->Visible(), !c.form1_hidden) << c.text;
    EXPECT_TRUE(Editor().Visible()) << c.text;
    EXPECT_FALSE(Backend().QuitRequested());
    // Each case has to start with Form1 visible, or a hidden form left by the first would fail the
    // next.
    Form1->Show();
  }
}

TEST_F(CatalogueTest, AHiddenMainFormComesBackByChoosingIt) {
  OpenEditor();
  ChooseForm("Form1");
  input.Click(*Editor().btnModifyFormClose);
  ASSERT_FALSE(Form1->Visible());
  // Going by way of the other form makes Form1 a new choice and not a repeat of the current one.
  ChooseForm("ModifyConponentForm");
  ChooseForm("Form1");
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Texts(Editor().LBComponentSelect->Items()), kForm1Listed);
}

// Without this rule neither the editor nor Form1 would be on screen after the close.
TEST_F(CatalogueTest, ClosingTheEditorWhileTheMainFormIsHiddenShowsTheMainForm) {
  OpenEditor();
  ChooseForm("Form1");
  input.Click(*Editor().btnModifyFormClose);
  ASSERT_FALSE(Form1->Visible());
  input.CloseForm(Editor());
  EXPECT_TRUE(Form1->Visible());
}

TEST_F(CatalogueTest, CloseReleasesTheCatalogueAndReopenBuildsANewOne) {
  OpenEditor();
  ChooseForm("Form1");
  SelectComponent("Button1");
  // 24 fixed components, 3 hidden lists and 8 grab handles.
  ASSERT_EQ(Editor().ComponentCount(), 24 + 3 + 8);

  input.CloseForm(Editor());
  EXPECT_EQ(Editor().ComponentCount(), 24);
  EXPECT_TRUE(Editor().FormLists.empty());
  // The array outlives the handles, so its pointers must be null once they are released.
  for (TPanel* handle : Editor().GrabHandles) EXPECT_EQ(handle, nullptr);
  // Closing does not clear what the boxes display; that happens at the next opening, as checked
  // below.
  EXPECT_EQ(Editor().CBFormSelect->Text(), "Form1");
  EXPECT_EQ(Texts(Editor().LBComponentSelect->Items()), kForm1Listed);

  OpenEditor();
  EXPECT_EQ(Editor().ComponentCount(), 24 + 3 + 8);
  EXPECT_EQ(Editor().CBFormSelect->Text(), "");
  EXPECT_THAT(Texts(Editor().LBComponentSelect->Items()), IsEmpty());
  // The selected component outlives the close, although the reopened editor shows no chosen form.
  EXPECT_EQ(FocusComponent, Form1->Button1);
  // The new handles wait in the editor's corner until the next placement.
  for (TPanel* handle : Editor().GrabHandles) {
    EXPECT_EQ(handle->Parent(), &Editor());
    EXPECT_EQ((TPoint{handle->Left(), handle->Top()}), (TPoint{0, 0}));
  }
}
