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

class TForm1 : public formlib::TForm {
  FORMLIB_CLASS_INFO

 public:
  explicit TForm1(formlib::TComponent* owner);

  formlib::TPageControl* PageControl1;
  formlib::TTabSheet* TabSheet1;
  formlib::TTabSheet* TabSheet2;
  formlib::TButton* Button1;
  formlib::TMemo* Memo1;
  formlib::TDBChart* DBChart1;
  formlib::TButton* Button2;
  formlib::TPanel* Panel1;
  formlib::TLabel* Label1;
  formlib::TLabel* Label2;
  formlib::TLabel* Label3;
  formlib::TLabel* Label4;
  formlib::TLabel* Label5;
  formlib::TLabel* Label6;
  formlib::TLabel* Label7;
  formlib::TLabel* Label8;
  formlib::TLabel* Label9;
  formlib::TButton* Button3;

  void Button2Click(formlib::TObject* Sender);
  void Button1Click(formlib::TObject* Sender);
};

extern TForm1* Form1;
