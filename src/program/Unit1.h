#pragma once

// The main form: a demonstration surface whose controls the editor rearranges. Button2 opens
// the editor; Button1 reports the class of its own parent.

#include "controls/Button.h"
#include "controls/Chart.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/Memo.h"
#include "controls/PageControl.h"
#include "controls/Panel.h"
#include "controls/TabSheet.h"
#include "core/PublishedField.h"
#include "core/PublishedMethod.h"

class TForm1 : public formlib::TForm {
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_FIELDS(TForm1)
  FORMLIB_PUBLISHED_METHODS(TForm1)

 public:
  explicit TForm1(formlib::TComponent* owner);

  // The controls of the form description, each stored here as the reader creates it.
  FORMLIB_FIELD(formlib::TPageControl, PageControl1);
  FORMLIB_FIELD(formlib::TTabSheet, TabSheet1);
  FORMLIB_FIELD(formlib::TTabSheet, TabSheet2);
  FORMLIB_FIELD(formlib::TButton, Button1);
  FORMLIB_FIELD(formlib::TMemo, Memo1);
  FORMLIB_FIELD(formlib::TDBChart, DBChart1);
  FORMLIB_FIELD(formlib::TButton, Button2);
  FORMLIB_FIELD(formlib::TPanel, Panel1);
  FORMLIB_FIELD(formlib::TLabel, Label1);
  FORMLIB_FIELD(formlib::TLabel, Label2);
  FORMLIB_FIELD(formlib::TLabel, Label3);
  FORMLIB_FIELD(formlib::TLabel, Label4);
  FORMLIB_FIELD(formlib::TLabel, Label5);
  FORMLIB_FIELD(formlib::TLabel, Label6);
  FORMLIB_FIELD(formlib::TLabel, Label7);
  FORMLIB_FIELD(formlib::TLabel, Label8);
  FORMLIB_FIELD(formlib::TLabel, Label9);
  FORMLIB_FIELD(formlib::TButton, Button3);

  FORMLIB_METHOD(Button2Click, formlib::TObject* Sender);
  FORMLIB_METHOD(Button1Click, formlib::TObject* Sender);
};

extern TForm1* Form1;
