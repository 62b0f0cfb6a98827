#include "documents/supplier_orders/rows/ScritturaOrdF.h"

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/rows/RigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"

namespace warf {

std::vector<std::pair<QString, QString>> DestinazioneOrdF(const TFornitoreOrdF& f)
{
    const bool prima = !f.DRagSoc1.trimmed().isEmpty();
    return {
        {QStringLiteral("RAGSOCDEST"), prima ? f.DRagSoc1 : f.RagSoc},
        {QStringLiteral("INDIRIZZODEST"), prima ? f.DIndirizzo1 : f.Indirizzo},
        {QStringLiteral("CAPDEST"), prima ? f.DCap1 : f.Cap},
        {QStringLiteral("CITTADEST"), prima ? f.DCitta1 : f.Citta},
        {QStringLiteral("PROVINCIADEST"), prima ? f.DProvincia1 : f.Provincia},
        {QStringLiteral("NAZIONEDEST"), prima ? f.DNazione1 : f.Nazione},
    };
}

TEsitoScritturaOrdF ScriviOrdineFornitore(TDataModuleLert& dm, const QString& id, const TOrdineScritturaOrdF& ordine)
{
    TTabXForm* ctx = dm.Contesto();
    const TFornitoreOrdF& f = ordine.Fornitore;
    QStringList colonne{QStringLiteral("CODICECLIENTE")};
    ParametriSql valori{{QStringLiteral("CODICECLIENTE"), f.Codice}};
    auto metti = [&](const QString& colonna, const QString& valore) {
        if (valore.isEmpty()) return;
        colonne << colonna;
        valori.emplace_back(colonna, valore);
    };
    for (const auto& [colonna, valore] : DestinazioneOrdF(f)) metti(colonna, valore);
    metti(QStringLiteral("CODICEPAGAMENTO"), f.Pagamento);
    metti(QStringLiteral("TRASPORTOACURA"), ordine.TrasportoACura);
    metti(QStringLiteral("PORTO"), ordine.Porto);
    valori.emplace_back(QStringLiteral("ID"), id.toLongLong());
    const QString aggiornamento = TestoAggiornamento(QStringLiteral("ORDF"), colonne, {QStringLiteral("ID")});

    TEsitoScritturaOrdF esito;
    TStatoEditor stato;
    TTestoOrdF testo(ctx->IBDatabase1, ctx->IBTransaction1, stato, false,
                     [&](TAmbitoScrittura& ambito, const QString&) {
                         esito.TestataFallita = true;
                         ambito.Esegui(aggiornamento, valori);
                         esito.TestataFallita = false;
                         return QString();
                     });
    testo.Prepara();
    plat::MemTable& t = testo.Righe().TableTesto;
    auto campo = [&t](const char* nome, const QVariant& v) {
        if (!v.isNull()) t.fieldByName(QString::fromLatin1(nome)).setValue(v);
    };
    auto testoONull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    for (const TRigaScritturaOrdF& r : ordine.Righe) {
        testo.Righe().NuovaRiga();
        campo("CODICEARTICOLO", testoONull(r.Codice));
        campo("ESTENSIONECODICE", testoONull(r.Estensione));
        campo("CODICEARTICOLOCLIFOR", testoONull(r.CodiceCliFor));
        campo("DESCRIZIONE", testoONull(r.Descrizione));
        campo("UDM", testoONull(r.Udm));
        campo("CODIVA", r.CodIva);
        campo("QUANTITAINCIFRE", r.Quantita);
        campo("PREZZOUNITARIO", r.Prezzo);
        campo("SCONTO", r.Sconto1);
        campo("SCONTO2", r.Sconto2);
        campo("SCONTO3", r.Sconto3);
        campo("IMPORTO", double(dm.ImportoRigaOrdF(r.Prezzo, r.Quantita, r.Sconto1, r.Sconto2, r.Sconto3)));
        t.post();
    }
    esito.Esito = testo.Righe().Memorizza(id);
    if (esito.Esito) esito.TestataFallita = false;
    return esito;
}

} // namespace warf
