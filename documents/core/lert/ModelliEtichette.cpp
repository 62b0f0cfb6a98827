// The customer's own personalisation model from its notes, and the current
// user's settings of the network label print service.
#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/ModelloPersTag.h"
#include "framework/print/label/SireloVykPrint.h"

namespace warf {

namespace {
// Loading and saving share these names; changing one leaves the value already stored under the old
// name unread.
const QString kUrl = QStringLiteral("Lert_SireloVykPrint_URL");
const QString kOperatore = QStringLiteral("Lert_SireloVykPrint_Operatore");
const QString kDitta = QStringLiteral("Lert_SireloVykPrint_Ditta");
} // namespace

bool TDataModuleLert::EstraiModelloPersDaNoteCli(const QString& note, const QString& linea, const QString& tipoDoc,
                                                 QString& modello)
{
    return ModelloPersDaNote(note, linea, tipoDoc, modello);
}

std::unique_ptr<TSireloVykPrintConf> TDataModuleLert::LoadSireloVykPrintConf()
{
    auto conf = std::make_unique<TSireloVykPrintConf>();
    conf->URL = ValoreTabX(kUrl, true);
    bool ok = false;
    const int operatore = ValoreTabX(kOperatore, true).trimmed().toInt(&ok);
    // An empty or non-numeric setting counts as operator 0, while blanks around a number are
    // accepted: " 12 " gives 12.
    conf->SetOperatore(ok ? operatore : 0);
    conf->Ditta = ValoreTabX(kDitta, true);
    // The printer number is not among the stored settings, so each load starts from 0.
    conf->SetNumeroStampante(0);
    return conf;
}

// Writes back the three values that the load reads; a printer number chosen in `conf` is not kept.
void TDataModuleLert::SaveSireloVykPrintConf(const TSireloVykPrintConf& conf)
{
    SettaValoreTabX(kUrl, conf.URL, true);
    SettaValoreTabX(kOperatore, QString::number(conf.Operatore()), true);
    SettaValoreTabX(kDitta, conf.Ditta, true);
}

} // namespace warf
