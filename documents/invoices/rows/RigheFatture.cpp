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

const QString kAvvisoEsenzione = QStringLiteral(
    "Il documento è in regime di esenzione IVA ma non è stato configurato il Cod. IVA esenzione nelle impostazioni");

qint64 chiave(const QString& id) { return id.trimmed().toLongLong(); }

} // namespace

TTestoFatture::TTestoFatture(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, bool acquisto,
                             TDataModuleLert& modulo, const QString& cartellaProgramma)
    : db_(db), tr_(tr), acquisto_(acquisto), dm_(modulo)
{
    TImpostazioniRighe imp = ImpostazioniRigheFatture(
        acquisto, dm_.ValoreTabX(QStringLiteral("ImportiIvatiInTesto"), false).trimmed() == QLatin1String("1"),
        cartellaProgramma, &dm_);
    imp.PassiDopoInserimenti = {
        [this](TAmbitoScrittura& ambito, const QString& id) { return assegnaBollo(ambito, id); },
        [this](TAmbitoScrittura&, const QString& id) { return calcolaTotali(id); },
    };
    righe_ = std::make_unique<TRigheDocumento>(db, tr, stato, std::move(imp));
    if (const TDataModuleWarf* m = dm_.ModuloMagazzino) {
        QDate inizio;
        if (!plat::strToDate(m->DataIniArrotondTestoDoc.trimmed(), inizio)) inizio = QDate();
        Decimali = {m->Decimali, m->DecimaliImportiTot, inizio};
    }
}

TTestoFatture::~TTestoFatture() = default;

QString TTestoFatture::tabX(const char* nome) const
{
    return dm_.ValoreTabX(QString::fromLatin1(nome), false).trimmed();
}

int TTestoFatture::DecimaliImporti() const
{
    return DecimaliPerData(Decimali.Decimali, Decimali.DecimaliImportiTot, Decimali.InizioArrotondamento,
                           Testata.DataDocumento);
}

bool TTestoFatture::CaricaTesto(const QString& id)
{
    IDFattura = id;
    CodIvaDocumento.clear();
    AgenteCliente.clear();
    Descrizione2NeiDoc = false;
    RigheTrattenute = false;
    PrimoCodIva = 0;
    TotaleImponibile = 0;
    Totali = {};
    Testata = {};
    righe_->Svuota();

    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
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
        Descrizione2NeiDoc = t("NOTETECNICHE").toUpper().contains(QStringLiteral("<DESCRIZIONE2 NEI DOC=SI>"));
        if (!acquisto_) {
            AgenteCliente = t("AGENTE");
            if (!Testata.CodiceCliFor.isEmpty()) CodIvaDocumento = t("CODIVAABITUALE");
            esente = !t("PROTOCOLLOESAGENZIAENTRATE").isEmpty();
        }
    }
    st.close();

    if (esente) {
        CodIvaDocumento = tabX("CodiceIVAEsenzione");
        if (CodIvaDocumento.isEmpty()) {
            RigheTrattenute = true;
            plat::messageDlg(kAvvisoEsenzione, plat::MsgType::Warning, plat::mbOK, 0, Genitore);
            return false;
        }
    }

    const TCaricamentoRighe c = righe_->Carica(id);
    PrimoCodIva = c.PrimoCodIva;
    TotaleImponibile = Arrotonda(DecimaliImporti(), c.Imponibile);
    // The rows just read are the stored rows: their totals need not read them again.
    Totali = righe_->TotaliDopoCaricamento(id, 0, 0);
    righe_->TableTesto.first();
    return true;
}

bool TTestoFatture::Memorizza(const QString& id)
{
    if (RigheTrattenute) {
        plat::messageDlg(kAvvisoEsenzione, plat::MsgType::Warning, plat::mbOK, 0, Genitore);
        return false;
    }
    if (!MemorizzaRigheConMessaggi(*righe_, id, Genitore)) return false;
    // The rows in memory are now the stored ones: their totals need not
    // read them again.
    Totali = righe_->TotaliDopoCaricamento(id, 0, 0);
    // The running total as stored: a kit counted once, whatever the edits
    // added up meanwhile.
    TotaleImponibile = Arrotonda(DecimaliImporti(), Totali.Totali.Imponibile);
    return true;
}

QString TTestoFatture::assegnaBollo(TAmbitoScrittura& ambito, const QString& id)
{
    const TParametriBollo p = LeggiParametriBollo(tabX("MinimoPerBollo"), tabX("ValBolli"), tabX("CodiceIVAEsenzione"));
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
    const double esente =
        SommaEsenteContata(db_, tr_, TabellaRighe(), QStringLiteral("CODICEFATTURA"), chiave(id), p.CodiceIVAEsenzione);
    if (!BolloDovuto(p, bollo, articolo15A, esente)) return {};
    const QString sql =
        TestoAggiornamento(TabellaTestata(), {QStringLiteral("ARTICOLO15A"), QStringLiteral("BOLLO")}, {QStringLiteral("ID")});
    const ParametriSql valori{{QStringLiteral("ARTICOLO15A"), p.ValBolli},
                              {QStringLiteral("BOLLO"), TestoBolloApplicato()},
                              {QStringLiteral("ID"), chiave(id)}};
    try {
        ambito.Esegui(sql, valori);
    } catch (const ErroreScrittura& e) {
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
    const bool calcolati = acquisto_ ? dm_.CalcolaImportiTotaliFatturaCarInTransazione(id, false, &tr_)
                                     : dm_.CalcolaImportiTotaliFatturaInTransazione(id, false, &tr_);
    return calcolati ? QString() : QStringLiteral("Errore interno durante il calcolo dei totali");
}

void TTestoFatture::RicalcolaTotaleIvato(const QString& id)
{
    // Invoice totals shown under the rows carry no charges; the document
    // total is the header's.
    Totali = righe_->RicalcolaTotaleIvato(id, 0, 0);
}

double TTestoFatture::OttieniAliquotaIva(const QString& codice)
{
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

bool TTestoFatture::CalcolaImportoRiga()
{
    const int d = DecimaliImporti();
    const double prima = TotaleImponibile;
    righe_->CalcolaImportoRiga(d);
    TotaleImponibile = Arrotonda(d, righe_->ImponibileInMemoria());
    return TotaleImponibile != prima;
}

void TTestoFatture::ConteggiaEliminazione(bool tutte)
{
    if (tutte) {
        TotaleImponibile = 0;
        return;
    }
    plat::MemTable& t = righe_->TableTesto;
    TotaleImponibile = Arrotonda(DecimaliImporti(), righe_->ImponibileInMemoria(t.isEmpty() ? -1 : t.recNo()));
}

} // namespace warf
