#pragma once

// TForm: a top-level window. Its Left and Top are screen coordinates and its Width and Height
// its outer size; the client area is smaller by the frame. A form is hidden until something
// makes it visible; becoming visible runs OnShow, and Close runs OnClose.

#include <utility>

#include "controls/WinControl.h"

namespace formlib {

class TForm : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  // The frame around the client area, as the form descriptions' sizes assume it.
  static constexpr int kFrameSide = 4;
  static constexpr int kFrameTop = 28;
  static constexpr int kFrameBottom = 4;

  explicit TForm(TComponent* owner);

  int ClientWidth() const override { return Width() - 2 * kFrameSide; }
  int ClientHeight() const override { return Height() - kFrameTop - kFrameBottom; }

  TFormStyle FormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle form_style) {
    SetDisplayed(form_style_, form_style, ControlAspect::State);
  }
  TBorderIcons BorderIcons() const { return border_icons_; }
  void SetBorderIcons(TBorderIcons border_icons) {
    SetDisplayed(border_icons_, border_icons, ControlAspect::State);
  }
  int PixelsPerInch() const { return pixels_per_inch_; }
  void SetPixelsPerInch(int pixels_per_inch) { pixels_per_inch_ = pixels_per_inch; }
  int TextHeight() const { return text_height_; }
  void SetTextHeight(int text_height) { text_height_ = text_height; }
  bool OldCreateOrder() const { return old_create_order_; }
  void SetOldCreateOrder(bool old_create_order) { old_create_order_ = old_create_order; }

  const TNotifyEvent& OnShow() const { return on_show_; }
  void SetOnShow(TNotifyEvent handler) { on_show_ = std::move(handler); }
  const TCloseEvent& OnClose() const { return on_close_; }
  void SetOnClose(TCloseEvent handler) { on_close_ = std::move(handler); }

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // What the close box does: asks OnClose, then lets the owner take the close over (the
  // application ends when its main form closes) or hides the form.
  void Close();

 protected:
  void VisibleChanged() override;
  TPoint ClientOffset() const override { return {kFrameSide, kFrameTop}; }

 private:
  TFormStyle form_style_ = fsNormal;
  TBorderIcons border_icons_ = biSystemMenu | biMinimize | biMaximize;
  int pixels_per_inch_ = 120;
  int text_height_ = 16;
  bool old_create_order_ = false;
  TNotifyEvent on_show_;
  TCloseEvent on_close_;
};

}  // namespace formlib
