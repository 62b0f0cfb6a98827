/*
 * Adapts the shared row core to customer orders and loads an order into it. ImpostazioniRigheOrdC
 * supplies the tables, columns and save rules that the constructor hands to the base class. Both
 * public loads end in carica, which reads the order's header and customer first, because the VAT
 * code settled there decides whether the rows are loaded or withheld. After the rows have been
 * read, righeLette picks up a VAT code from them.
 */
#include "documents/customer_orders/rows/RigheOrdC.h"

#include <algorithm>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/CampiRiga.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

// Built at the first call and shared from then on, so the reference stays valid for the life of
// the program.
const TColonneRighe& ColonneTestoOrdC()
{
    static const TColonneRighe c = [] {
        TColonneRighe r = ColonneArticoloRiga(false);
        // The order's own columns follow the common article columns. Their sequence is part of the
        // result, so a new column must be placed with the save in mind.
        for (const TColonnaRiga& x : {
                 ColonnaTesto("SERIALE", QStringLiteral("Seriale")),
                 ColonnaTesto("UBICAZIONE", QStringLiteral("Ubicazione")),
                 ColonnaRiga("DATASCADENZA", QStringLiteral("Data scadenza")),
                 ColonnaRiga("DATACONSEGNA", QStringLiteral("Data consegna")),
                 ColonnaTesto("CODICECARTONE", QStringLiteral("Codice cartone")),
                 ColonnaTesto("SERIALECARTONE", QStringLiteral("Seriale cartone")),
                 ColonnaInterna("IDORDINEFORNITORE", QStringLiteral("ID Ord.F.")),
                 ColonnaInterna("NRIGAORDINEFORNITORE", QStringLiteral("N° Riga Ord.F.")),
                 ColonnaTesto("SERIALECARTONEASSEGNATO", QStringLiteral("Seriale cartone ass.")),
                 ColonnaInterna("ID_SESS_ORD_EXP", QStringLiteral("ID Sess. ord. exp.")),
             })
            r.push_back(x);
        return r;
    }();
    return c;
}

TImpostazioniRighe ImpostazioniRigheOrdC()
{
    TImpostazioniRighe imp;
    imp.TabellaTestata = QStringLiteral("ORDC");
    imp.TabellaRighe = QStringLiteral("RIGHEORDC");
    imp.Colonne = ColonneTestoOrdC();
    imp.ImportoRiga = ImportoRigaOrdineNonArrotondato;
    imp.RiportoNoteArticolo = {QStringLiteral("AbilitaRiportoNoteArtOrdC")};
    // The window's other datasets share the main transaction: the save
    // starts from it as it stands.
    imp.NuovaIstantaneaAlSalvataggio = false;
    // An order's rows page reads on the attachment's read transaction while
    // the main one is not active; on it while the window's datasets hold it.
    imp.CaricaSenzaAvvio = true;
    return imp;
}

QStringList OrdineTestoOrdC(int tipoOrdinamento)
{
    if (tipoOrdinamento == 1) return {QStringLiteral("CODICEARTICOLOCLIFOR")};
    return {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE")};
}

// tabX may be empty: the exemption code then counts as not set, and the rows of an exempt order
// are withheld.
TTestoOrdC::TTestoOrdC(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato,
                       std::function<QString(const QString&)> tabX)
    : TTestoDocumento(db, tr, stato, ImpostazioniRigheOrdC(), {.SenzaDataOggi = true, .TotaleDocumentoIvato = true}),
      tabX_(std::move(tabX))
{
}

TTestoOrdC::~TTestoOrdC() = default;

bool TTestoOrdC::CaricaTesto(const QString& id) { return carica(id, {}); }

bool TTestoOrdC::CaricaTestoOrdinato(const QString& id, int tipoOrdinamento)
{
    return carica(id, OrdineTestoOrdC(tipoOrdinamento));
}

bool TTestoOrdC::carica(const QString& id, const QStringList& ordine)
{
    // The previous order's values go first, so that an order without a customer, or one that is
    // not found, does not inherit them. CodIvaDocumento is left alone on purpose of its rule: it
    // survives a reload.
    IdOrdine = id;
    CodIvaForzato.clear();
    AgenteTestata.clear();
    CodiceCliente.clear();
    iniziaCaricamento();

    // Prepared once for the rows' life: every order opened reads by it, on
    // the transaction the rows are read on.
    const std::shared_ptr<plat::Statement> testata = Righe().IstruzionePreparata(QStringLiteral("CaricaTesto.Testata"));
    plat::Statement& st = *testata;
    // The statement is kept between loads while the loading transaction may differ from one to the
    // next, so it is set again each time before the start.
    st.setTransaction(&Righe().TransazioneCaricamento());
    st.transaction()->startIfNeeded();
    // The outer join keeps the order even if its customer is no longer in the register; CLIENTE is
    // then null, which tells that case from a customer without a habitual code. An id that is not
    // a number is searched as 0.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, A.AGENTE, "
                                     "A.GENERARENOTEESENZIONE, B.CODICE AS CLIENTE, B.RAGSOC, B.NOTETECNICHE, "
                                     "B.CODIVAABITUALE FROM ORDC A LEFT JOIN CLIENTI B ON B.CODICE = A.CODICECLIENTE "
                                     "WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), id.trimmed().toLongLong()}});
    st.execQuery();
    bool esente = false, clienteTrovato = false;
    QString ivaAbituale;
    // A missing order raises no error here: the customer stays empty, the VAT choice is skipped
    // and the row load still runs.
    if (!st.eof()) {
        auto t = [&](const char* c) { return st.fieldByName(QString::fromLatin1(c)).asString(); };
        Testata.DataDocumento = st.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        Testata.NDocumento = t("NDOCUMENTO");
        Testata.RagSoc = t("RAGSOC");
        CodiceCliente = t("CODICECLIENTE");
        AgenteTestata = t("AGENTE");
        esente = t("GENERARENOTEESENZIONE").trimmed() == QLatin1String("1");
        clienteTrovato = !st.fieldByName(QStringLiteral("CLIENTE")).isNull();
        ivaAbituale = t("CODIVAABITUALE").trimmed();
        Descrizione2NeiDoc = ChiedeDescrizione2(t("NOTETECNICHE"));
    }
    st.close();

    // The exemption wins over the habit. With habitual code "22" and exemption code "15", a normal
    // order forces "22" and an exempt one "15". If the exemption code is not set, the load stops
    // here with the result of trattieniRighe and caricaRighe is not reached.
    if (!CodiceCliente.isEmpty()) {
        if (clienteTrovato) CodIvaForzato = ivaAbituale;
        if (esente) {
            CodIvaForzato = tabX_ ? tabX_(QStringLiteral("CodiceIVAEsenzione")).trimmed() : QString();
            if (CodIvaForzato.isEmpty()) return trattieniRighe();
        }
    }
    return caricaRighe(id, ordine);
}

void TTestoOrdC::righeLette(const TCaricamentoRighe& c)
{
    // The first code found stays: once it is "22", a later load whose rows start with 10 leaves it
    // so. A value of 0 or less is ignored.
    if (CodIvaDocumento.isEmpty() && c.PrimoCodIva > 0) CodIvaDocumento = QString::number(c.PrimoCodIva);
}

void TTestoOrdC::ApplicaScontoARighe(double sconto)
{
    // The namespace picks the row core's function, which this method's name hides. The callback
    // lets it have the amount of the current row computed again.
    warf::ApplicaScontoARighe(Righe(), sconto, [this] { CalcolaImportoRiga(); });
}

} // namespace warf
