// The Japanese font switch: on a Japanese system every control of every form, the editor's
// own included, gets the Japanese character set and a Japanese font before any form is shown.

#include "controls/Chart.h"
#include "editor/ModifyConponentForm.h"
#include "editor/context/ComponentWalk.h"

using namespace formlib;

namespace {

constexpr int kJapaneseLocale = 3;

void SwitchToJapanese(TFont& font) {
  font.SetCharset(SHIFTJIS_CHARSET);
  font.SetName("MS Gothic");
}

}  // namespace

void TModifyConponentForm::ApplyLocaleFonts(int LocaleCode) {
  if (LocaleCode != kJapaneseLocale) return;
  // From index 1: the application's hint window is passed over; the forms' own fonts stay.
  WalkComponents(
      1, [](TComponent&, int) { return true; },
      [](TComponent&, int, TComponent& owned) {
        auto* control = dynamic_cast<TControl*>(&owned);
        if (!control) return;
        SwitchToJapanese(control->Font());
        if (auto* chart = dynamic_cast<TDBChart*>(control);
            chart && chart->ClassName() == "TDBChart") {
          SwitchToJapanese(chart->Legend().Font());
        }
      });
}
