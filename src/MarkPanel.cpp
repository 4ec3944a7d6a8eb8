/*
 * Builds a bare coloured panel that the returned pointer alone owns and frees.
 */
#include "MarkPanel.h"

using namespace formlib;

std::unique_ptr<TPanel> MakeMarkPanel(TColor color) {
  auto panel = std::make_unique<TPanel>(nullptr);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(color);
  panel->SetDecorative(true);
  return panel;
}
