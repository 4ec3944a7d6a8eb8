/*
 * Tests the application object with a headless backend: how it creates, shows, closes and destroys
 * forms. CreateForm stores the new form in the caller's reference before its constructor runs and
 * clears the reference again if the constructor throws; the first form that succeeds becomes the
 * main form. Run shows that form, and closing it ends the program, unless its OnClose handler
 * refuses. The last tests build an application scope of their own to see what is left when it
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessTest.h"
#include "controls/Button.h"
#include "controls/HintWindow.h"
#include "core/Resources.h"
#include "rtl/Exception.h"
#include "rtl/FilePaths.h"
#include "runtime/Application.h"

namespace formlib {
namespace {

// Declared ahead of the class so that the global can exist before the constructor that reads it.
class TSelfAwareForm;
TSelfAwareForm* SelfAwareForm = nullptr;

// Reads the program's global reference to itself while it is being built, as forms do when
// their constructor hands `this` to helpers through the global.
class TSelfAwareForm : public TForm {
 public:
  // The comparison runs after the TForm base is built and before the constructor's body, so the
  // global must already be set by then.
  explicit TSelfAwareForm(TComponent* owner) : TForm(owner), saw_itself_(SelfAwareForm == this) {}
  bool SawItself() const { return saw_itself_; }

 private:
  bool saw_itself_;
};

class TFailingForm;
TFailingForm* FailingForm = nullptr;
// Kept outside the form because the object is gone once its constructor has thrown.
bool failing_form_saw_itself = false;

// Fails half-way through its construction, after it has created a component of its own.
class TFailingForm : public TForm {
 public:
  explicit TFailingForm(TComponent* owner) : TForm(owner) {
    // Owned by the half-built form, so the clean-up after the throw has a child component to deal
    // with too.
    new TButton(this);
    failing_form_saw_itself = FailingForm == this;
    throw Exception("Cannot create the form");
  }
};

// Counts OnShow and answers OnClose with a given action.
class FormWatcher : public TObject {
 public:
  void Showed(TObject*) { ++shows; }
  void Closing(TObject*, TCloseAction& action) {
    ++closes;
    // The action is passed by reference, so this assignment is how the handler tells the form what
    // to do: caHide lets it hide, caNone keeps it open.
    action = answer;
  }
  void Watch(TForm& form) {
    form.SetOnShow(TNotifyEvent(&FormWatcher::Showed, this));
    form.SetOnClose(TCloseEvent(&FormWatcher::Closing, this));
  }

  int shows = 0;
  int closes = 0;
  TCloseAction answer = caHide;
};

class ApplicationTest : public HeadlessTest {
 protected:
  // The name is set after CreateForm returns, so the form's constructor does not see it yet.
  template <typename Form>
  Form& Create(Form*& reference, const std::string& name) {
    Application->CreateForm(reference);
    reference->SetName(name);
    return *reference;
  }

  FormWatcher watcher_;
};

TEST_F(ApplicationTest, TheHintWindowIsComponentZeroWithoutAName) {
  // The hint window is there before the first form is created.
  ASSERT_EQ(Application->ComponentCount(), 1);
  TComponent* hint = Application->Components(0);
  EXPECT_EQ(hint->ClassName(), "THintWindow");
  EXPECT_EQ(hint->Name(), "");
  EXPECT_FALSE(static_cast<TControl*>(hint)->Visible());
  EXPECT_EQ(Application->ExeName(), CurrentExecutablePath());
}

TEST_F(ApplicationTest, FormsFollowTheHintWindowInCreationOrderAndTheFirstIsTheMainForm) {
  TForm* first = nullptr;
  TForm* second = nullptr;
  Create(first, "Form1");
  Create(second, "Form2");

  EXPECT_EQ(Application->ComponentCount(), 3);
  EXPECT_EQ(Application->Components(1), first);
  EXPECT_EQ(Application->Components(2), second);
  EXPECT_EQ(Application->MainForm(), first);
  // Creating a form does not show it, not even the main form; Run does that.
  EXPECT_FALSE(first->Visible());
}

TEST_F(ApplicationTest, CreateFormStoresTheReferenceBeforeTheConstructorRuns) {
  Application->CreateForm(SelfAwareForm);
  ASSERT_NE(SelfAwareForm, nullptr);
  EXPECT_TRUE(SelfAwareForm->SawItself());
  // The global outlives this test and the form does not, so no pointer to it may stay behind.
  SelfAwareForm = nullptr;
}

TEST_F(ApplicationTest, AFormWhoseConstructorThrowsLeavesNoTrace) {
  TForm* main = nullptr;
  Create(main, "Form1");

  EXPECT_THROW(Application->CreateForm(FailingForm), Exception);

  EXPECT_TRUE(failing_form_saw_itself);
  // The reference was set while the constructor ran, so CreateForm has to take it back after the
  // throw.
  EXPECT_EQ(FailingForm, nullptr);
  // The hint window and Form1; the failed form is no longer among the application's components.
  EXPECT_EQ(Application->ComponentCount(), 2);
  EXPECT_EQ(Application->Components(1), main);
  EXPECT_EQ(Application->MainForm(), main);
}

TEST_F(ApplicationTest, AFailedFirstFormDoesNotBecomeTheMainForm) {
  // The choice of the main form has to wait until a constructor succeeds, or MainForm would point
  // to a destroyed form.
  EXPECT_THROW(Application->CreateForm(FailingForm), Exception);
  TForm* form = nullptr;
  Create(form, "Form1");
  EXPECT_EQ(Application->MainForm(), form);
}

TEST_F(ApplicationTest, RunShowsOnlyTheMainForm) {
  TForm* main = nullptr;
  TForm* other = nullptr;
  Create(main, "Form1");
  Create(other, "Form2");
  watcher_.Watch(*main);

  // With the headless backend Run returns at once, so the checks below see the program just
  // started.
  Application->Run();

  EXPECT_TRUE(main->Visible());
  EXPECT_FALSE(other->Visible());
  EXPECT_EQ(watcher_.shows, 1);
  EXPECT_FALSE(backend_.QuitRequested());
}

TEST_F(ApplicationTest, ClosingTheMainFormEndsTheApplication) {
  TForm* main = nullptr;
  Create(main, "Form1");
  Application->Run();

  input_.CloseForm(*main);

  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(backend_.QuitRequested());
}

TEST_F(ApplicationTest, ClosingAnotherFormHidesIt) {
  TForm* main = nullptr;
  TForm* other = nullptr;
  Create(main, "Form1");
  Create(other, "Form2");
  Application->Run();
  other->Show();

  input_.CloseForm(*other);

  EXPECT_FALSE(other->Visible());
  EXPECT_TRUE(main->Visible());
  EXPECT_FALSE(Application->Terminated());
  EXPECT_FALSE(backend_.QuitRequested());
}

// Only the application's main form ends the program: a form owned by another component, or by
// none, hides like any other.
TEST_F(ApplicationTest, AFormNotOwnedByTheApplicationHidesOnClose) {
  TForm* main = nullptr;
  Create(main, "Form1");
  Application->Run();
  // No delete is needed: the main form owns this one, while the second lives on the stack.
  auto* owned_by_main = new TForm(main);
  TForm unowned(nullptr);
  for (TForm* form : {owned_by_main, &unowned}) {
    form->Show();
    input_.CloseForm(*form);
    EXPECT_FALSE(form->Visible());
  }
  EXPECT_TRUE(main->Visible());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(ApplicationTest, OnCloseCanKeepAFormOpen) {
  TForm* main = nullptr;
  TForm* other = nullptr;
  Create(main, "Form1");
  Create(other, "Form2");
  watcher_.Watch(*main);
  watcher_.Watch(*other);
  // The refusal holds for the main form as well: both forms are asked, which makes two closes, and
  // the program goes on.
  watcher_.answer = caNone;
  Application->Run();
  other->Show();

  input_.CloseForm(*other);
  input_.CloseForm(*main);

  EXPECT_EQ(watcher_.closes, 2);
  EXPECT_TRUE(other->Visible());
  EXPECT_TRUE(main->Visible());
  EXPECT_FALSE(backend_.QuitRequested());
}

TEST_F(ApplicationTest, OnShowRunsWhenAFormBecomesVisibleOnly) {
  TForm* form = nullptr;
  Create(form, "Form1");
  watcher_.Watch(*form);

  form->Show();
  // Showing a form that is already visible, by Show or by SetVisible, does not fire the event
  // again.
  form->Show();
  form->SetVisible(true);
  EXPECT_EQ(watcher_.shows, 1);

  form->Hide();
  form->Show();
  EXPECT_EQ(watcher_.shows, 2);
}

TEST_F(ApplicationTest, ShowExceptionShowsTheMessageInAnErrorBox) {
  Application->ShowException(EListError::OutOfBounds(5));
  EXPECT_EQ(backend_.ShownBoxes(),
            (std::vector<headless::ShownBox>{
                {headless::BoxKind::Error, "List index out of bounds (5)"}}));
}

TEST(ApplicationScopeTest, TheScopeEndsWithTheHintWindowFirstThenTheFormsLastToFirst) {
  // Declared outside the scope because the forms write to it while the scope ends.
  std::vector<std::string> deaths;
  {
    ApplicationScope scope(std::make_unique<headless::HeadlessBackend>(), "formtweak");
    class TMortalForm : public TForm {
     public:
      TMortalForm(TComponent* owner, std::vector<std::string>& deaths)
          : TForm(owner), deaths_(deaths) {}
      // Writes how many components the application still holds when this form goes.
      ~TMortalForm() override {
        DestroyComponents();
        // Owner() still counts the dying form itself: Form2 sees itself and Form1, which makes 2,
        // and Form1 then sees 1. A hint window still alive would make these 3 and 2.
        deaths_.push_back(Name() + " of " + std::to_string(Owner()->ComponentCount()));
      }

     private:
      std::vector<std::string>& deaths_;
    };
    (new TMortalForm(Application, deaths))->SetName("Form1");
    (new TMortalForm(Application, deaths))->SetName("Form2");
  }
  EXPECT_EQ(deaths, (std::vector<std::string>{"Form2 of 2", "Form1 of 1"}));
  EXPECT_EQ(Application, nullptr);
  EXPECT_EQ(Screen, nullptr);
}

// A program started after another one finds none of the first one's resources.
TEST(ApplicationScopeTest, TheScopeEndForgetsTheResourceLookUp) {
  {
    ApplicationScope scope(std::make_unique<headless::HeadlessBackend>(), "formtweak");
    // Answers to whatever name is asked for, so the exception below can only mean that the look-up
    // itself is gone.
    SetResourceLookup([](std::string_view) -> std::optional<std::string_view> { return "BM"; });
    EXPECT_EQ(LoadResource("ArrowUp.bmp"), "BM");
  }
  EXPECT_THROW(LoadResource("ArrowUp.bmp"), Exception);
}

}  // namespace
}  // namespace formlib
