// The start of every fuzz target: the Qt application object, before the first input.

#include "wspolne.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velmira::fuzz::uruchomQt(argc, argv);
    return 0;
}
