// The editor's form catalogue: built at every show, read when a form is chosen, released at
// every close.

#include "editor/EditorTools.h"
#include "editor/ModifyConponentForm.h"
#include "editor/context/ComponentWalk.h"
#include "runtime/Application.h"

using namespace formlib;

void TModifyConponentForm::FormShow(TObject*) { BuildCatalogue(); }

void TModifyConponentForm::BuildCatalogue() {
  CBFormSelect->Clear();
  LBComponentSelect->Clear();
  FormLists.assign(static_cast<size_t>(Application->ComponentCount()), nullptr);
  for (TListBox*& list : FormLists) {
    list = new TListBox(this);
    list->SetParent(this);
    list->SetVisible(false);
  }
  // Insertion at the top lists the forms and their components in reverse order. Each list is
  // drawn once, when it is complete.
  for (TListBox* list : FormLists) list->Items().BeginUpdate();
  WalkComponents(
      0,
      [&](TComponent& owner, int) {
        if (!HasName(owner)) return false;
        CBFormSelect->Items().InsertObject(0, owner.Name(), &owner);
        return true;
      },
      [&](TComponent&, int index, TComponent& owned) {
        if (HasName(owned) && PublishesProperty(owned, "Font")) {
          FormLists[static_cast<size_t>(index)]->Items().InsertObject(0, owned.Name(), &owned);
        }
      });
  for (TListBox* list : FormLists) list->Items().EndUpdate();

  GrabHandleCount = 0;
  CreateGrabHandle("TL", crSizeNWSE);
  CreateGrabHandle("CL", crSizeWE);
  CreateGrabHandle("BL", crSizeNESW);
  CreateGrabHandle("TC", crSizeNS);
  CreateGrabHandle("BC", crSizeNS);
  CreateGrabHandle("TR", crSizeNESW);
  CreateGrabHandle("CR", crSizeWE);
  CreateGrabHandle("BR", crSizeNWSE);
}

void TModifyConponentForm::CBFormSelectChange(TObject*) {
  LBComponentSelect->Clear();
  const std::string& chosen = CBFormSelect->Text();
  for (int index = 0; index < Application->ComponentCount(); ++index) {
    TComponent& owner = *Application->Components(index);
    if (!HasName(owner) || owner.Name() != chosen) continue;
    if (auto* form = dynamic_cast<TForm*>(&owner)) form->SetVisible(true);
    if (static_cast<size_t>(index) < FormLists.size()) {
      LBComponentSelect->Items().Assign(FormLists[static_cast<size_t>(index)]->Items());
    }
  }
  // A rebuilt list shows its first item, not the row the previous list was scrolled to.
  LBComponentSelect->SetTopIndex(0);
}

void TModifyConponentForm::btnModifyFormCloseClick(TObject*) {
  const std::string& chosen = CBFormSelect->Text();
  for (int index = 0; index < Application->ComponentCount(); ++index) {
    TComponent& owner = *Application->Components(index);
    auto* form = dynamic_cast<TForm*>(&owner);
    if (!HasName(owner) || owner.Name() == "MainForm" || owner.Name() == "ModifyConponentForm" ||
        owner.Name() != chosen || !form) {
      continue;
    }
    form->SetVisible(false);
  }
}

namespace {

void ReleaseCatalogue(TModifyConponentForm& editor) {
  for (TPanel*& handle : editor.GrabHandles) {
    delete handle;
    handle = nullptr;
  }
  for (TListBox* list : editor.FormLists) delete list;
  editor.FormLists.clear();
}

}  // namespace

void TModifyConponentForm::FormClose(TObject*, TCloseAction&) {
  // A drag and picking end; FocusComponent stays the adjusters' control, and the rest of the
  // selection ends here.
  tools_->EditorClosed();
  ReleaseCatalogue(*this);
  // The main form may have been hidden with "Modify Form Close": with the editor gone there
  // would be no window left to end the program, so it comes back.
  if (TForm* main_form = Application->MainForm(); main_form && !main_form->Visible()) {
    main_form->Show();
  }
}
