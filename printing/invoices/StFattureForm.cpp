#include "printing/invoices/StFattureForm.h"

#include <QSpinBox>

#include "documents/core/lert/DMLert.h"
#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "framework/context/TabXForm.h"
#include "printing/core/DescrittoreStampa.h"
#include "printing/core/LetturaStampa.h"
#include "printing/invoices/TabelleStampaFatture.h"

namespace warf {

TStFattureForm::TStFattureForm(QWidget* owner, bool acquisto, const QString& id, TDataModuleLert* dm)
    : TStampaDocumentoForm(owner, DescrittoreStampaFatture(), dm)
{
    Acquisto = acquisto;
    Carico = acquisto;
    IdDocumento = id;
    TipoCliFor = acquisto ? QStringLiteral("F") : QStringLiteral("C");
    TabellaDocumento = acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
    TabellaRigheDocumento = acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
    TabellaStampaTestate = TabellaStFTTestate().name;
    TabellaStampaRighe = TabellaStFTRighe().name;
    // Rows per page: 0 prints every line on one page.
    EditRighePerPag->setMinimum(-1);
    ImportiIvati = tabX("StImportiIvatiFATT") == QLatin1String("1");
    StdFtBrivon2019 = tabX("StdFtBrivon2019") == QLatin1String("1");
    // The series' delivery-time switch and the type's photos.
    TTabXForm* ctx = Contesto();
    const QVariantMap t = LeggiRiga(ctx, QStringLiteral("SELECT LINEA, TIPODOCUMENTO FROM ") + TabellaDocumento +
                                             QStringLiteral(" WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), id.toLongLong()}});
    const QString linea = t.value(QStringLiteral("LINEA")).toString().trimmed();
    if (!linea.isEmpty()) {
        const QVariantMap l = LeggiRiga(ctx, QStringLiteral("SELECT ABILITADELIVERYTIME FROM LINEE WHERE NOME = :L"),
                                        {{QStringLiteral("L"), linea}});
        ConsegnaOraria = l.value(QStringLiteral("ABILITADELIVERYTIME")).toString().trimmed() == QLatin1String("1");
    }
    const QString tipo = t.value(QStringLiteral("TIPODOCUMENTO")).toString().trimmed();
    if (!acquisto && !tipo.isEmpty()) {
        const QVariantMap d = LeggiRiga(ctx, QStringLiteral("SELECT ABILITAFOTO FROM TIPIDOC WHERE TIPODOCUMENTO = :T"),
                                        {{QStringLiteral("T"), tipo}});
        AbilitaFoto = d.value(QStringLiteral("ABILITAFOTO")).toInt() == 1;
    }
    CreaTabelle();
}

QString TStFattureForm::tabX(const char* nome, bool perUtente)
{
    return ModuloDocumenti()->ValoreTabX(QString::fromLatin1(nome), perUtente).trimmed();
}

bool TStFattureForm::CreaTabelle() { return PreparaTabelleStampaFatture(Contesto()) == TEsitoTabelleFatture::Pronte; }

bool TStFattureForm::VerificaEsistenzaTabella(const QString& nome) { return EsisteTabellaStampa(Contesto(), nome); }

} // namespace warf
