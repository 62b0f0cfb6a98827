#pragma once
// How the register pages turn what was typed into the value a column of
// CLIENTI or FORNITO stores. Every page of the registers, the record paste
// and the QR registration go through these, so that one input is stored the
// same way whichever window wrote it.
#include <QString>
#include <QVariant>

namespace warf {

// Quote rule: every single quote becomes the acute accent "´"; an empty
// input stores NULL.
QVariant ValoreConApici(const QString& testo);

// Code rule: every comma becomes a point, quotes stay as typed; an empty
// input stores NULL.
QVariant ValoreCodice(const QString& testo);

// A switch stored "1" or "0".
QVariant InterruttoreUnoZero(bool acceso);

// A switch stored "1" or NULL (the information page).
QVariant InterruttoreUnoNullo(bool acceso);

} // namespace warf
