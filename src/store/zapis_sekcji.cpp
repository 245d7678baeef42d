#include "store/zapis_sekcji.h"
