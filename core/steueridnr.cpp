#include <core/steueridnr.h>

namespace Formkern {

const unsigned int SteuerIdNr::Length;

} // namespace Formkern
