#pragma once

// TApplication: owns the hint window (index 0, no name) and the forms in creation order; the
// first form created is the main form, and closing it ends Run.

#include <new>
#include <string>
#include <utility>

#include "core/Component.h"
#include "core/Event.h"
#include "rtl/Exception.h"
#include "runtime/Input.h"

namespace formlib {

class TControl;
class TForm;

// Mouse input before any control sees it: the receiver, the action, the button, the keys held
// and the point in the receiver's client area. The handler sets Taken to keep it from them.
using TMousePreviewEvent = Event<TControl&, MouseAction, TMouseButton, TShiftState, TPoint, bool&>;

class TApplication : public TComponent {
  FORMLIB_CLASS_INFO

 public:
  explicit TApplication(std::string exe_name);
  ~TApplication() override;

  void Initialize() {}

  // Creates a form owned by the application. `reference` holds the new form before its
  // constructor runs (the constructor may look itself up through it) and is reset to null
  // when the constructor throws.
  template <typename Form>
  void CreateForm(Form*& reference);

  TForm* MainForm() const { return main_form_; }
  const std::string& ExeName() const { return exe_name_; }

  // Shows the main form and dispatches input until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Ends the program when `form` is the main form.
  bool TakeOverClose(TComponent& form) override;

  // Shows the exception's message in an error box, shortened as BoxText does.
  void ShowException(const Exception& exception);
  // The default handler of exceptions raised in event handlers.
  void HandleException(const Exception& exception) { ShowException(exception); }

  // Sees every key pressed while a window of the program is active, before the focused control.
  const TShortCutEvent& OnShortCut() const { return on_short_cut_; }
  void SetOnShortCut(TShortCutEvent handler) { on_short_cut_ = std::move(handler); }

  // Sees every mouse input in a window of the program before the control under the pointer.
  const TMousePreviewEvent& OnMousePreview() const { return on_mouse_preview_; }
  void SetOnMousePreview(TMousePreviewEvent handler) { on_mouse_preview_ = std::move(handler); }

  // Runs when a press ends without its release: the window system took the pointer away, or the
  // control that held the capture was hidden.
  const TNotifyEvent& OnCaptureLost() const { return on_capture_lost_; }
  void SetOnCaptureLost(TNotifyEvent handler) { on_capture_lost_ = std::move(handler); }

  // Releases the hint window, as shut-down does before the forms are destroyed.
  void ReleaseHintWindow();

 private:
  void FormCreated(TForm* form);

  std::string exe_name_;
  TForm* main_form_ = nullptr;
  TComponent* hint_window_ = nullptr;  // owned as component 0
  bool terminated_ = false;
  TShortCutEvent on_short_cut_;
  TMousePreviewEvent on_mouse_preview_;
  TNotifyEvent on_capture_lost_;
};

template <typename Form>
void TApplication::CreateForm(Form*& reference) {
  // The memory is taken first so that the reference can name the form while it is built; a
  // throwing constructor has already left the ownership list when the memory is given back.
  void* memory = ::operator new(sizeof(Form));
  reference = static_cast<Form*>(memory);
  try {
    FormCreated(new (memory) Form(this));
  } catch (...) {
    reference = nullptr;
    ::operator delete(memory);
    throw;
  }
}

// The application object of the running program; set by ApplicationScope.
extern TApplication* Application;

}  // namespace formlib
