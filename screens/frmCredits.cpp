// Stand-in for the frmCredits screen.
#include "screens/frmCredits.h"

#include "screens/Program.h"

namespace tulie {

frmCredits::frmCredits(Program& program) : Screen(program.screens()), program_(program) {
  setWindowTitle(QStringLiteral("Credits"));
  resize(422, 304);
}

}  // namespace tulie
