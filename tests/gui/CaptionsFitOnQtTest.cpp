// Every caption of both windows, in English and in Japanese mode, fits the room its widget gives
// it on the real Qt widgets (offscreen): the drawn width of the caption in the widget's font
// against the widget's width less what the style draws beside the text. A label has no widget:
// its caption, as its parent's widget painted it, must fit the label's rectangle.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GraphicPeer.h"
#include "PaintedGraphic.h"
#include "QtBackend.h"
#include "ScopedLocale.h"
#include "TabFrame.h"
#include "WidgetPeer.h"
#include "controls/TabSheet.h"
#include "editor/ModifyConponentForm.h"
#include "program/ProgramScope.h"
#include "program/Unit1.h"

using namespace formlib;

namespace {

// The Japanese texts a translator gives Form1 in the language file.
constexpr const char* kJapaneseLanguageFile =
    "[Form1]\r\n"
    "PageControl1.Page0=タブシート1\r\nPageControl1.Page1=タブシート2\r\n"
    "TabSheet1.Caption=タブシート1\r\nTabSheet2.Caption=タブシート2\r\n"
    "Button1.Caption=ボタン1\r\nButton3.Caption=ボタン3\r\nButton2.Caption=ボタン2\r\n"
    "Label1.Caption=ラベル1\r\nLabel2.Caption=ラベル2\r\nLabel3.Caption=ラベル3\r\n"
    "Label4.Caption=ラベル4\r\nLabel5.Caption=ラベル5\r\nLabel6.Caption=ラベル6\r\n"
    "Label7.Caption=ラベル7\r\nLabel8.Caption=ラベル8\r\nLabel9.Caption=ラベル9\r\n";

int TextWidth(const QWidget& widget, const QString& text) {
  return QFontMetrics(widget.font()).horizontalAdvance(text);
}

// The widest line of a painted caption.
int PaintedTextWidth(const qt::GraphicPeer::Drawn& drawn) {
  int widest = 0;
  for (const QString& line : drawn.text.split('\n')) {
    widest = std::max(widest, QFontMetrics(drawn.font).horizontalAdvance(line));
  }
  return widest;
}

int Metric(const QWidget& widget, QStyle::PixelMetric metric) {
  return widget.style()->pixelMetric(metric, nullptr, &widget);
}

// The caption's room: it starts past the frame's corner and, with the padding that interrupts
// the frame's top line on either side, ends before the etched right line (2 pixels).
int GroupBoxCaptionRoom(const QGroupBox& box) {
  constexpr int kCaptionIndent = 6;
  constexpr int kFrameLine = 2;
  const int padding = QFontMetrics(box.font()).averageCharWidth() / 2 + 1;
  return box.width() - kCaptionIndent - 2 * padding - kFrameLine;
}

// What one caption needs and has, in pixels.
struct Fit {
  QString text;
  int needed;
  int room;
};

// A graphic control's caption, as its parent's widget paints it.
std::optional<Fit> PaintedFitOf(const TControl& control) {
  const qt::PaintedGraphic painted = qt::PaintOf(control);
  if (!painted.drawn) return std::nullopt;
  return Fit{painted.drawn->text, PaintedTextWidth(*painted.drawn), painted.drawn->bounds.width()};
}

std::optional<Fit> FitOf(const TControl& control, const QWidget& widget) {
  if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
    return Fit{radio->text(), TextWidth(*radio, radio->text()),
               radio->width() - Metric(*radio, QStyle::PM_ExclusiveIndicatorWidth) -
                   Metric(*radio, QStyle::PM_RadioButtonLabelSpacing)};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    return Fit{button->text(), TextWidth(*button, button->text()),
               button->contentsRect().width() - Metric(*button, QStyle::PM_ButtonMargin) -
                   2 * Metric(*button, QStyle::PM_DefaultFrameWidth)};
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
    return Fit{box->title(), TextWidth(*box, box->title()), GroupBoxCaptionRoom(*box)};
  }
  if (dynamic_cast<const TTabSheet*>(&control)) {
    const auto* tabs = qobject_cast<const qt::TabFrame*>(widget.parentWidget());
    if (!tabs) return std::nullopt;
    const int index = tabs->indexOf(&widget);
    const QTabBar& bar = *tabs->tabBar();
    return Fit{bar.tabText(index), TextWidth(bar, bar.tabText(index)), bar.tabRect(index).width()};
  }
  return std::nullopt;
}

class CaptionsFitOnQtTest : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    program_.reset();
    locale_.reset();
    std::filesystem::remove_all(directory_);
  }

  // Starts the program as main() does under `locale`, with the Japanese language file beside
  // it, and shows the editor too.
  void StartProgram(const char* locale) {
    locale_.emplace(locale);
    std::filesystem::create_directories(directory_);
    std::ofstream(directory_ / "LanguageJ.ini", std::ios::binary) << kJapaneseLanguageFile;
    program_ = std::make_unique<ProgramScope>(std::make_unique<qt::QtBackend>(),
                                              (directory_ / "formtweak").string());
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    program_->Run();
    ModifyConponentForm->Show();
    QCoreApplication::processEvents();
  }

  // "Form.Control 'caption': needs N, has M" for each caption that does not fit; `checked`
  // counts the captions measured.
  static std::vector<std::string> ClippedCaptions(const TComponent& form, int& checked) {
    std::vector<std::string> clipped;
    for (int i = 0; i < form.ComponentCount(); ++i) {
      const auto* control = dynamic_cast<const TControl*>(form.Components(i));
      if (!control || control->Caption().empty()) continue;
      const qt::WidgetPeer* peer = qt::WidgetPeer::Of(control);
      std::optional<Fit> fit;
      if (qt::GraphicPeer::Of(control)) {
        fit = PaintedFitOf(*control);
      } else if (peer && peer->Widget()) {
        fit = FitOf(*control, *peer->Widget());
      }
      checked += fit.has_value();
      if (fit && fit->needed > fit->room) {
        clipped.push_back(form.Name() + "." + control->Name() + " '" + fit->text.toStdString() +
                          "': needs " + std::to_string(fit->needed) + ", has " +
                          std::to_string(fit->room));
      }
    }
    return clipped;
  }

  std::filesystem::path directory_ =
      std::filesystem::temp_directory_path() / ("formtweak-captions-" + std::to_string(::getpid()));
  std::optional<ScopedLocale> locale_;
  std::unique_ptr<ProgramScope> program_;
};

TEST_P(CaptionsFitOnQtTest, NoCaptionOfEitherWindowIsClipped) {
  StartProgram(GetParam());
  int checked = 0;
  std::vector<std::string> clipped = ClippedCaptions(*Form1, checked);
  for (std::string& each : ClippedCaptions(*ModifyConponentForm, checked)) {
    clipped.push_back(each);
  }
  EXPECT_EQ(clipped, std::vector<std::string>{});
  // Form1: two tabs, three buttons, nine labels; the editor: three labels, seven radio buttons,
  // two group boxes, three buttons.
  EXPECT_EQ(checked, 29);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CaptionsFitOnQtTest, ::testing::Values("C", "ja_JP.UTF-8"),
                         [](const auto& info) {
                           return std::string(info.param) == "C" ? "English" : "Japanese";
                         });

}  // namespace
