#include <formkern_version.h>

const char *Formkern::versionString() { return FORMKERN_VERSION_STR; }
