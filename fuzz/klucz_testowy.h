#pragma once
// The key pair the version file target and its seed corpus share: derived from a fixed seed,
// so that the corpus holds version files signed with it. It signs nothing but test input.

#include <QByteArray>
#include <sodium.h>

namespace velmira::fuzz {

struct KluczTestowy {
    QByteArray tajny;
    QByteArray publiczny;
};

inline KluczTestowy kluczTestowy()
{
    KluczTestowy k;
    if (sodium_init() < 0) return k;
    unsigned char ziarno[crypto_sign_SEEDBYTES];
    for (unsigned i = 0; i < sizeof ziarno; ++i) ziarno[i] = static_cast<unsigned char>(0x5A ^ (i * 7));
    k.tajny.resize(crypto_sign_SECRETKEYBYTES);
    k.publiczny.resize(crypto_sign_PUBLICKEYBYTES);
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(k.publiczny.data()),
                             reinterpret_cast<unsigned char*>(k.tajny.data()), ziarno);
    return k;
}

// A version file and its signature file in one fuzz input: the signature file follows the
// last zero byte (an input without one has no signature).
inline constexpr char SEPARATOR_PODPISU = '\0';

}  // namespace velmira::fuzz
