#include "store/kontrole_pol.h"
