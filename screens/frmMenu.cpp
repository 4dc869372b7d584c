// Stand-in for the frmMenu screen.
#include "screens/frmMenu.h"

#include "screens/Program.h"

namespace tulie {

frmMenu::frmMenu(Program& program) : Screen(program.screens()), program_(program) {
  setWindowTitle(QStringLiteral("Tulie"));
  resize(710, 512);
}

}  // namespace tulie
