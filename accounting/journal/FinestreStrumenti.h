#pragma once
// The windows the journal's tools open through the registry of openers
// (framework/ui/register/ApriFinestre.h), filled by the subsystems that
// build them.
#include "framework/ui/register/ApriFinestre.h"

namespace warf::Finestre {

// The instalment query and editing window of the customers, live, on the
// context SlotContesto, shown modally by the opener: Modo
// "InterrogaPerInsoluti" switches it to its unpaid-bill mode on the query
// header whose ID is Codice (TipoPersona "0", Valori["Storico"] false).
inline const QString IntScadForm = QStringLiteral("TIntScadForm");
// The reverse-charge postings of the purchase registration whose
// CODICEINTERNO is Codice, shown modally by the opener; nothing is read back.
inline const QString RevCharForm = QStringLiteral("TRevCharForm");

} // namespace warf::Finestre
