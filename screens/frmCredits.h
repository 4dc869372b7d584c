// Stand-in for the frmCredits screen: the right caption and size, no controls yet.
#pragma once

#include "screens/Screen.h"

namespace tulie {

class Program;

class frmCredits : public Screen {
  Q_OBJECT

 public:
  explicit frmCredits(Program& program);

 private:
  Program& program_;
};

}  // namespace tulie
