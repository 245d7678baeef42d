#pragma once
// The 30 hint texts (UTF-8, "<br>" between lines); empty entries have no hint.

namespace velmira {
extern const char* const TEKSTY_PODPOWIEDZI[30];
}
