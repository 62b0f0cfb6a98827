/*
 * Loads an invoice's header and rows for the editor and adds two steps to the store of the rows.
 * Sales and purchases share the code, with acquisto_ choosing the query and the totals routine.
 * CaricaTesto clears what the previous invoice left, reads the header, settles the VAT code and
 * then loads or withholds the rows. At the store, the steps registered by impostazioni run after
 * the inserts, stamp duty before totals, so the totals are worked out on a header that already has
 * its stamp; an empty text returned by a step means success.
 */
#include "documents/invoices/rows/RigheFatture.h"

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/BolloDocumento.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/invoices/rows/ColonneRigheFatture.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A text that is empty or not a whole number gives 0, so such an id is looked up as 0 and not
// refused.
qint64 chiave(const QString& id) { return id.trimmed().toLongLong(); }

} // namespace

// Called while the base class is still to be built, so it must work from its parameters: acquisto_
// and dm_ have no value yet.
TImpostazioniRighe TTestoFatture::impostazioni(TTestoFatture* self, bool acquisto, TDataModuleLert& modulo,
                                               const QString& cartellaProgramma)
{
    TImpostazioniRighe imp = ImpostazioniRigheFatture(
        acquisto, modulo.ValoreTabX(QStringLiteral("ImportiIvatiInTesto"), false).trimmed() == QLatin1String("1"),
        cartellaProgramma, &modulo);
    // The steps just keep the pointer to the object. Its members are used when the steps run at a
    // store, once construction is over.
    imp.PassiDopoInserimenti = {
        [self](TAmbitoScrittura& ambito, const QString& id) { return self->assegnaBollo(ambito, id); },
        [self](TAmbitoScrittura&, const QString& id) { return self->calcolaTotali(id); },
    };
    return imp;
}

TTestoFatture::TTestoFatture(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, bool acquisto,
                             TDataModuleLert& modulo, const QString& cartellaProgramma)
    : TTestoDocumento(db, tr, stato, impostazioni(this, acquisto, modulo, cartellaProgramma), {}), acquisto_(acquisto),
      dm_(modulo)
{
    Decimali = DecimaliDaMagazzino(dm_.ModuloMagazzino);
}

TTestoFatture::~TTestoFatture() = default;

QString TTestoFatture::tabX(const char* nome) const
{
    return dm_.ValoreTabX(QString::fromLatin1(nome), false).trimmed();
}

bool TTestoFatture::CaricaTesto(const QString& id)
{
    IDFattura = id;
    // Cleared before the read, so an invoice that is not found, or has no customer, does not
    // inherit the VAT code or agent of the one opened before.
    CodIvaDocumento.clear();
    AgenteCliente.clear();
    PrimoCodIva = 0;
    iniziaCaricamento();

    // Prepared once for the rows' life: every invoice opened reads by it, on
    // the transaction the rows are read on.
    const std::shared_ptr<plat::Statement> testata = Righe().IstruzionePreparata(QStringLiteral("CaricaTesto.Testata"));
    plat::Statement& st = *testata;
    // The statement outlives the load, so it is tied to the loading transaction again at each
    // call, and that transaction is started if idle before the query runs.
    st.setTransaction(&Righe().TransazioneCaricamento());
    st.transaction()->startIfNeeded();
    // Both queries call the party's code CLIFOR, so most of the reading below is common. The left
    // joins keep the invoice when its party or currency is not in the registers, with nulls in
    // those columns. The agent, habitual VAT code and exemption protocol are in the sales query
    // alone and must be read only for sales.
    const QString sql =
        acquisto_ ? QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICEFORNITORE AS CLIFOR, A.MOSTRAINVALUTA, "
                                   "B.RAGSOC, B.NOTETECNICHE, C.DESCRIZIONE AS VALUTA FROM FATTURECAR A "
                                   "LEFT JOIN FORNITO B ON B.CODICE = A.CODICEFORNITORE "
                                   "LEFT JOIN DIVISE C ON C.CODICE = A.DIVISA WHERE A.ID = :ID")
                  : QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE AS CLIFOR, A.MOSTRAINVALUTA, "
                                   "B.RAGSOC, B.NOTETECNICHE, C.DESCRIZIONE AS VALUTA, B.AGENTE, B.CODIVAABITUALE, "
                                   "A.PROTOCOLLOESAGENZIAENTRATE FROM FATTURE A "
                                   "LEFT JOIN CLIENTI B ON B.CODICE = A.CODICECLIENTE "
                                   "LEFT JOIN DIVISE C ON C.CODICE = A.DIVISA WHERE A.ID = :ID");
    ImpostaIstruzione(st, sql, {{QStringLiteral("ID"), chiave(id)}});
    st.execQuery();
    bool esente = false;
    // When no invoice has this id the header facts stay as they were before the query, and the
    // rows are still asked for below.
    if (!st.eof()) {
        auto t = [&st](const char* c) {
            const plat::Value v = st.fieldByName(QString::fromLatin1(c));
            return v.isNull() ? QString() : v.asString().trimmed();
        };
        if (!st.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull())
            Testata.DataDocumento = st.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        Testata.NDocumento = t("NDOCUMENTO");
        Testata.CodiceCliFor = t("CLIFOR");
        Testata.RagSoc = st.fieldByName(QStringLiteral("RAGSOC")).asString();
        if (t("MOSTRAINVALUTA") == QLatin1String("1"))
            Testata.Valuta = QStringLiteral("Valuta corrente: ") + t("VALUTA");
        Descrizione2NeiDoc = ChiedeDescrizione2(t("NOTETECNICHE"));
        if (!acquisto_) {
            AgenteCliente = t("AGENTE");
            if (!Testata.CodiceCliFor.isEmpty()) CodIvaDocumento = t("CODIVAABITUALE");
            esente = !t("PROTOCOLLOESAGENZIAENTRATE").isEmpty();
        }
    }
    st.close();

    // The exemption wins over the customer's habitual code: with habitual code 22 and a
    // CodiceIVAEsenzione of 15, the invoice imposes 15. If that setting is empty there is no code
    // to impose, so the rows are withheld instead of being loaded with the wrong one.
    if (esente) {
        CodIvaDocumento = tabX("CodiceIVAEsenzione");
        if (CodIvaDocumento.isEmpty()) return trattieniRighe();
    }
    return caricaRighe(id);
}

QString TTestoFatture::assegnaBollo(TAmbitoScrittura& ambito, const QString& id)
{
    const TParametriBollo p = LeggiParametriBollo(tabX("MinimoPerBollo"), tabX("ValBolli"), tabX("CodiceIVAEsenzione"));
    // Settings come first: when they ask for no stamp check, the step ends in success without a
    // query.
    if (!BolloDaVerificare(p)) return {};
    plat::Statement st(&db_, &tr_);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT ARTICOLO15A, BOLLO FROM ") + TabellaTestata() + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), chiave(id)}});
    st.execQuery();
    double articolo15A = 0;
    QString bollo;
    if (!st.eof()) {
        articolo15A = st.field(0).isNull() ? 0 : st.field(0).asFloat();
        bollo = st.field(1).isNull() ? QString() : st.field(1).asString();
    }
    st.close();
    // Summed on the same transaction as the store, so the rows just inserted count although they
    // are not committed yet.
    const double esente =
        SommaEsenteContata(db_, tr_, TabellaRighe(), QStringLiteral("CODICEFATTURA"), chiave(id), p.CodiceIVAEsenzione);
    if (!BolloDovuto(p, bollo, articolo15A, esente)) return {};
    // Statement and values are kept in variables because the same pair is executed and, on
    // failure, written to the error file.
    const QString sql =
        TestoAggiornamento(TabellaTestata(), {QStringLiteral("ARTICOLO15A"), QStringLiteral("BOLLO")}, {QStringLiteral("ID")});
    const ParametriSql valori{{QStringLiteral("ARTICOLO15A"), p.ValBolli},
                              {QStringLiteral("BOLLO"), TestoBolloApplicato()},
                              {QStringLiteral("ID"), chiave(id)}};
    try {
        ambito.Esegui(sql, valori);
    } catch (const ErroreScrittura& e) {
        // The failure is logged and shown here, then handed back as text and not thrown on, which
        // is how a store step reports an error.
        SalvaErroreSql(sql, valori);
        plat::messageDlg(QStringLiteral("Errore interno durante l'assegnazione del bollo nel documento ") + id +
                             QStringLiteral(". Controllare il file Errore.sql"),
                         plat::MsgType::Error, plat::mbOK, 0, Genitore);
        return e.testo();
    }
    return {};
}

QString TTestoFatture::calcolaTotali(const QString& id)
{
    // Given the store's own transaction, so the calculation sees the new rows and stamp before the
    // commit.
    const bool calcolati = acquisto_ ? dm_.CalcolaImportiTotaliFatturaCarInTransazione(id, false, &tr_)
                                     : dm_.CalcolaImportiTotaliFatturaInTransazione(id, false, &tr_);
    return calcolati ? QString() : QStringLiteral("Errore interno durante il calcolo dei totali");
}

double TTestoFatture::OttieniAliquotaIva(const QString& codice)
{
    // -1 sets a missing rate apart from a real rate of 0. An empty code or one like "22A" fails
    // the conversion and returns before a transaction is started.
    bool numero = false;
    const qint64 c = codice.trimmed().toLongLong(&numero);
    if (!numero) return -1;
    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
    ImpostaIstruzione(st, QStringLiteral("SELECT ALIQUOTA FROM CODIVA WHERE CODICE = :CODICE"), {{QStringLiteral("CODICE"), c}});
    st.execQuery();
    const double aliquota = st.eof() || st.field(0).isNull() ? -1.0 : st.field(0).asFloat();
    st.close();
    return aliquota;
}

} // namespace warf
