// Stand-in for the frmStart screen: the right caption and size, no controls yet.
#pragma once

#include "screens/Screen.h"

namespace tulie {

class Program;

class frmStart : public Screen {
  Q_OBJECT

 public:
  explicit frmStart(Program& program);

 private:
  Program& program_;
};

}  // namespace tulie
