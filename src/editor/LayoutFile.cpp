// The layout file: Save writes the font style, font size and bounds of every named control
// with a font on every form but the editor; Load puts them back. Both are all-or-nothing: Save
// replaces the whole file at once, Load applies nothing unless every record reads.

#include <vector>

#include "editor/EditorTools.h"
#include "editor/ModifyConponentForm.h"
#include "editor/context/ComponentWalk.h"
#include "editor/files/HourGlassCursor.h"
#include "editor/files/LayoutRecord.h"
#include "resources/ProgramFiles.h"
#include "rtl/Exception.h"
#include "rtl/IniDocument.h"
#include "rtl/IniSectionReader.h"

using namespace formlib;

namespace {

// How many components the forms of the layout file own: room for every control Load places.
int ComponentsOfFileForms(const TComponent& editor) {
  int count = 0;
  for (int index = 0; index < Application->ComponentCount(); ++index) {
    const TComponent& owner = *Application->Components(index);
    if (IsFileForm(owner, editor)) count += owner.ComponentCount();
  }
  return count;
}

// Hands every named control with a font on every named form but the editor to
// action(form, control), in walk order.
template <typename Action>
void WalkLayoutControls(const TComponent& editor, Action&& action) {
  PerClassTest is_control_with_font([](const TComponent& component) {
    return IsControl(component) && PublishesProperty(component, "Font");
  });
  WalkComponents(
      0, [&](TComponent& owner, int) { return IsFileForm(owner, editor); },
      [&](TComponent& owner, int, TComponent& owned) {
        if (HasName(owned) && is_control_with_font(owned)) {
          action(owner, static_cast<TControl&>(owned));
        }
      });
}

}  // namespace

void TModifyConponentForm::btnSaveClick(TObject*) {
  HourGlassCursor hour_glass;
  MakeFolderFor(LayoutFileName);
  try {
    IniDocument layout = IniDocument::Load(LayoutFileName);
    WalkLayoutControls(*this, [&](TComponent& form, TControl& control) {
      StyleCode = StyleCodeOf(control.Font().Style());
      RecordText = FormatLayoutRecord({StyleCode, control.Font().Size(), control.Left(),
                                       control.Top(), control.Width(), control.Height()});
      layout.Set(form.Name(), control.Name(), RecordText);
    });
    layout.SaveAtomically(LayoutFileName);
  } catch (const EIniFileTooLarge&) {
    throw EIniFileTooLarge("Unable to write to", LayoutFileName);
  } catch (const EIniFileException&) {
    // As with TIniFile::WriteString: whether the old file could not be read or the new one not
    // written, what the user needs to know is that the layout was not saved.
    throw EIniFileException("Unable to write to " + LayoutFileName);
  }
}

void TModifyConponentForm::btnLoadClick(TObject*) {
  HourGlassCursor hour_glass;
  CheckFolderOf(LayoutFileName);
  const IniDocument layout = IniDocument::Load(LayoutFileName);
  IniSectionReader reader(layout);
  struct Placement {
    TControl* control;
    LayoutRecord record;
  };
  std::vector<Placement> placements;
  placements.reserve(ComponentsOfFileForms(*this));
  WalkLayoutControls(*this, [&](TComponent& form, TControl& control) {
    if (!reader.FindInto(form.Name(), control.Name(), RecordText)) RecordText = "NULL";
    ParseLayoutRecord(RecordText, StyleCode, FontSizeValue, LeftValue, TopValue, WidthValue,
                      HeightValue);
    placements.push_back(
        {&control, {StyleCode, FontSizeValue, LeftValue, TopValue, WidthValue, HeightValue}});
  });
  // The whole Load is one step over the controls it changed.
  std::vector<ControlChange> changes;
  changes.reserve(placements.size());
  for (const auto& [control, record] : placements) {
    changes.push_back({control, StateOf(*control), {}});
    control->Font().SetStyle(FontStyleOfCode(record.style_code));
    control->Font().SetSize(record.font_size);
    control->SetLeft(record.left);
    control->SetTop(record.top);
    control->SetWidth(record.width);
    control->SetHeight(record.height);
  }
  for (ControlChange& change : changes) change.after = StateOf(*change.control);
  tools_->Record(std::move(changes), kNoMerge);
}

void TModifyConponentForm::ParseLayoutRecord(const std::string& record, int& style, int& size,
                                             int& left, int& top, int& width, int& height) {
  ParseLayoutRecordText(record, style, size, left, top, width, height);
}
