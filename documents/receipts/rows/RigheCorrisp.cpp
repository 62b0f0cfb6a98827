#include "documents/receipts/rows/RigheCorrisp.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "framework/db/ErroreSql.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

double numero(plat::Statement& st, const char* colonna)
{
    const auto f = st.fieldByName(QString::fromLatin1(colonna));
    return f.isNull() ? 0 : f.asFloat();
}

} // namespace

TColonneRighe ColonneTestoCorrisp(bool ivati)
{
    TColonneRighe c = ColonneArticoloRiga(ivati);
    // The receipt rows carry no customer's article code.
    std::erase_if(c, [](const TColonnaRiga& x) { return x.Nome == QLatin1String("CODICEARTICOLOCLIFOR"); });
    return c;
}

TImpostazioniRighe ImpostazioniRigheCorrisp(TDataModuleLert* modulo, bool ivati)
{
    TImpostazioniRighe imp;
    imp.TabellaTestata = QStringLiteral("CORRISP");
    imp.TabellaRighe = QStringLiteral("RCORRISP");
    imp.Colonne = ColonneTestoCorrisp(ivati);
    imp.ImportiIvati = ivati;
    imp.ImportoRiga = ImportoRigaDelModulo(modulo, &TDataModuleLert::ImportoRigaCorrisp);
    if (!imp.ImportoRiga) imp.ImportoRiga = ImportoRigaOrdineNonArrotondato;
    imp.RiportoNoteArticolo = {QStringLiteral("AbilitaRiportoNoteArtCorr")};
    // A receipt's rows page reads on the attachment's read transaction
    // while nothing of its own is under way.
    imp.CaricaSenzaAvvio = true;
    imp.ColonnaSeriale.clear();
    // The header's totals are the documents module's (a step of the save).
    imp.ColonnaTotaleTestata.clear();
    return imp;
}

namespace {

TImpostazioniRighe impostazioniTesto(TDataModuleLert* modulo, plat::Transaction& tr,
                                     const std::function<QString(const QString&)>& tabX)
{
    const bool ivati = tabX && acceso(tabX(QStringLiteral("ImportiIvatiInTesto")));
    TImpostazioniRighe imp = ImpostazioniRigheCorrisp(modulo, ivati);
    if (modulo) {
        // The header's totals in the save's own transaction: committed with
        // the rows or undone with them.
        imp.PassiDopoInserimenti.push_back([modulo, &tr](TAmbitoScrittura&, const QString& id) -> QString {
            if (modulo->CalcolaTotIvatoCorrispInTransazione(id, false, &tr)) return QString();
            return QStringLiteral("Errore interno durante il calcolo dei totali");
        });
    }
    return imp;
}

} // namespace

TTestoCorrisp::TTestoCorrisp(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, TDataModuleLert* modulo,
                             std::function<QString(const QString&)> tabX)
    : TTestoDocumento(db, tr, stato, impostazioniTesto(modulo, tr, tabX),
                      {.SenzaDataOggi = false,
                       .TotaleDocumentoIvato = true,
                       .TotaleIvato = [this](const QString& id) -> std::optional<double> {
                           // The rows just loaded are the stored ones: read
                           // again only when they show other values.
                           return inCaricamento_ && !ImportiIvati() ? totaleIvatoDelleRighe(id)
                                                                    : TotaleIvatoMemorizzato(id);
                       }}),
      tabX_(std::move(tabX))
{
}

TTestoCorrisp::~TTestoCorrisp() = default;

void TTestoCorrisp::CaricaTesto(const QString& id)
{
    IDCorrisp = id;
    CodiceCliente.clear();
    AgenteTestata.clear();
    CodIvaAbituale.clear();
    iniziaCaricamento();

    // Prepared once for the rows' life: every receipt opened reads by it,
    // on the transaction the rows are read on.
    const std::shared_ptr<plat::Statement> testata = Righe().IstruzionePreparata(QStringLiteral("CaricaTesto.Testata"));
    plat::Statement& st = *testata;
    st.setTransaction(&Righe().TransazioneCaricamento());
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, A.AGENTE, "
                                     "B.CODICE AS CLIENTE, B.RAGSOC, B.NOTETECNICHE, B.CODIVAABITUALE "
                                     "FROM CORRISP A LEFT JOIN CLIENTI B ON B.CODICE = A.CODICECLIENTE WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), id.trimmed().toLongLong()}});
    st.execQuery();
    if (st.eof()) {
        // Deleted meanwhile: nothing to show.
        st.close();
        Righe().FineSvuotamento();
        return;
    }
    auto t = [&](const char* c) { return st.fieldByName(QString::fromLatin1(c)).asString(); };
    Testata.DataDocumento = st.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    Testata.NDocumento = t("NDOCUMENTO");
    Testata.RagSoc = t("RAGSOC");
    CodiceCliente = t("CODICECLIENTE").trimmed();
    Testata.CodiceCliFor = CodiceCliente;
    AgenteTestata = t("AGENTE").trimmed();
    if (!CodiceCliente.isEmpty() && !st.fieldByName(QStringLiteral("CLIENTE")).isNull()) {
        CodIvaAbituale = t("CODIVAABITUALE").trimmed();
        Descrizione2NeiDoc = ChiedeDescrizione2(t("NOTETECNICHE"));
    }
    st.close();
    inCaricamento_ = true;
    try {
        caricaRighe(id);
    } catch (...) {
        inCaricamento_ = false;
        throw;
    }
    inCaricamento_ = false;
}

void TTestoCorrisp::righeLette(const TCaricamentoRighe& c)
{
    if (CodIvaPrimaRiga.isEmpty() && c.PrimoCodIva > 0) CodIvaPrimaRiga = QString::number(c.PrimoCodIva);
}

double TTestoCorrisp::totaleIvatoDelleRighe(const QString& id)
{
    // The rates the row core's totals of the same rows have just read.
    const QHash<QString, std::optional<double>>* aliquote = Righe().AliquoteDeiTotali();
    if (!aliquote) return TotaleIvatoMemorizzato(id);
    const plat::MemTable& t = Righe().TableTesto;
    auto colonna = [&t](const char* c) { return t.fieldIndex(QString::fromLatin1(c)); };
    const int iPrezzo = colonna("PREZZOUNITARIO"), iSconti[3] = {colonna("SCONTO"), colonna("SCONTO2"), colonna("SCONTO3")},
              iQuantita = colonna("QUANTITAINCIFRE"), iCodIva = colonna("CODIVA");
    auto numero = [&t](int n, int i) {
        if (i < 0) return 0.0;
        const plat::Value v{t.rowValue(n, i), t.fieldDef(i).type};
        return v.isNull() ? 0.0 : v.asFloat();
    };
    // A receipt repeats a few VAT codes: each code's rate is looked up
    // once, the rows after it take it from the codes met so far.
    std::vector<std::pair<qint64, double>> codiciVisti;
    auto aliquotaDi = [&](qint64 codice) {
        for (const auto& [c, a] : codiciVisti)
            if (c == codice) return a;
        const double a = aliquote->value(QString::number(codice)).value_or(0);
        if (codiciVisti.size() < 16) codiciVisti.emplace_back(codice, a);
        return a;
    };
    std::vector<TRigaIvata> righe;
    righe.reserve(size_t(t.recordCount()));
    for (int n = 0; n < t.recordCount(); ++n) {
        TRigaIvata r;
        r.Prezzo = numero(n, iPrezzo);
        r.Sconto1 = numero(n, iSconti[0]);
        r.Sconto2 = numero(n, iSconti[1]);
        r.Sconto3 = numero(n, iSconti[2]);
        r.Quantita = numero(n, iQuantita);
        const plat::Value codice{iCodIva >= 0 ? t.rowValue(n, iCodIva) : QVariant(),
                                 iCodIva >= 0 ? t.fieldDef(iCodIva).type : plat::FieldType::Integer};
        // A row without a code, or with one the table does not hold or
        // without a rate, at 0.
        r.Aliquota = codice.isNull() ? 0 : aliquotaDi(codice.asInt64());
        righe.push_back(r);
    }
    return TotaleIvatoPerRiga(righe, Decimali.DecimaliImportiTot);
}

double TTestoCorrisp::TotaleIvatoMemorizzato(const QString& id)
{
    // Prepared once for the rows' life, as the header's read; within a load
    // on the transaction the rows were read on.
    const std::shared_ptr<plat::Statement> ivato = Righe().IstruzionePreparata(QStringLiteral("TotaleIvatoMemorizzato"));
    plat::Statement& st = *ivato;
    st.setTransaction(inCaricamento_ ? &Righe().TransazioneCaricamento() : &tr_);
    st.transaction()->startIfNeeded();
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, R.QUANTITAINCIFRE, "
                                     "C.ALIQUOTA FROM RCORRISP R LEFT JOIN CODIVA C ON C.CODICE = R.CODIVA "
                                     "WHERE R.CODICEDOCUMENTO = :ID ORDER BY R.NRIGA"),
                      {{QStringLiteral("ID"), id.trimmed().toLongLong()}});
    st.execQuery();
    std::vector<TRigaIvata> righe;
    for (; !st.eof(); st.next()) {
        TRigaIvata r;
        r.Prezzo = numero(st, "PREZZOUNITARIO");
        r.Sconto1 = numero(st, "SCONTO");
        r.Sconto2 = numero(st, "SCONTO2");
        r.Sconto3 = numero(st, "SCONTO3");
        r.Quantita = numero(st, "QUANTITAINCIFRE");
        r.Aliquota = numero(st, "ALIQUOTA");
        righe.push_back(r);
    }
    st.close();
    return TotaleIvatoPerRiga(righe, Decimali.DecimaliImportiTot);
}

} // namespace warf
