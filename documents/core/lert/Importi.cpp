// Row amounts, invoice VAT slots and totals, receipt totals, the total to
// pay of orders, and the discounts, charges and commission proposed from
// payment terms, customers and agents.
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lert/TotaleDaPagare.h"
#include "documents/core/rows/ImportiRighe.h"
#include "documents/core/rows/RigheContateArchivio.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/Testo.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

long double r2(long double x) { return Arrotonda(2, x); }

// A number column that may be NULL: 0 for NULL.
long double numero(plat::Dataset& q, const QString& campo)
{
    const plat::Field& f = q.fieldByName(campo);
    return f.isNull() ? 0.0L : static_cast<long double>(f.asFloat());
}

// The key of a document given as text; false when it is not a whole number.
bool chiave(const QString& id, qint64& valore)
{
    bool ok = false;
    valore = id.trimmed().toLongLong(&ok);
    return ok;
}

QVariant importo(long double x) { return QVariant(static_cast<double>(x)); }

struct GruppoIva {
    qint64 codice = 0;
    bool conAliquota = false;  // the code is in CODIVA with a rate
    long double aliquota = 0;
    QString descrizione;
    long double imponibile = 0;
};

// The one update of a document's totals in `tr`: with `conferma` committed
// retaining, or rolled back retaining when it fails. The text names its
// marks once each, in the order of `valori`: they bind by position. A
// failure leaves the statement in "Errore.sql" with `parametri()`, the
// values by name, and shows `messaggio` with the failure's text.
template <class Parametri>
bool scriviTotali(plat::Database& db, plat::Transaction& tr, const QString& sql, const std::vector<QVariant>& valori,
                  bool conferma, const QString& messaggio, const Parametri& parametri)
{
    try {
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        st.prepare();
        for (size_t i = 0; i < valori.size(); ++i) st.setParamAt(int(i), valori[i]);
        st.execQuery();
        st.close();
        if (conferma) tr.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        SalvaErroreSql(sql, parametri());
        if (conferma) {
            try {
                tr.rollbackRetaining();
            } catch (const std::exception&) {
            }
        }
        plat::messageDlg(messaggio + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK);
        return false;
    }
}

// The columns an invoice's totals write, in the order they write them: the
// five slots' taxable amount, code, rate, tax and exemption text, then the
// six totals.
const QStringList& ColonneTotali()
{
    static const QStringList colonne = [] {
        QStringList c;
        for (int k = 1; k <= 5; ++k)
            for (const char* n : {"IMPONIBILE", "CODIVA", "PERCIVA", "IMPOSTA", "ESENZIONE"})
                c << QLatin1String(n) + QString::number(k);
        for (const char* n : {"TOTALEMERCE", "NETTOMERCE", "TOTALEIMPONIBILE", "TOTALEIVA", "TOTALEDOCUMENTO", "TOTNETTODAPAGARE"})
            c << QLatin1String(n);
        return c;
    }();
    return colonne;
}

// "C = :C" of each of those columns, joined by commas.
const QString& AssegnazioniTotali()
{
    static const QString testo = [] {
        QStringList a;
        for (const QString& c : ColonneTotali()) a << c + QStringLiteral(" = :") + c;
        return a.join(QStringLiteral(", "));
    }();
    return testo;
}

// The totals' update of the header table `testata`, with the columns a
// caller gives (TDatiTotaliFattura::Colonne) that the totals do not write
// themselves, and for each of those columns whether it is left out: the text
// composed once for each list of names, and again only when a call gives
// another list (a store writes the same columns at every call).
struct AggiornamentoTotali {
    QStringList nomi;             // the caller's columns, as given
    std::vector<bool> tralasciate;   // each: written by the totals already, or the key
    QString sql;
};
const AggiornamentoTotali& Aggiornamento(const char* testata, const ParametriSql& colonne)
{
    thread_local std::map<const char*, AggiornamentoTotali> composti;
    AggiornamentoTotali& a = composti[testata];
    bool uguale = !a.sql.isEmpty() && a.nomi.size() == qsizetype(colonne.size());
    // A name at the same place as the one kept (a caller's literal, the
    // same at every call) is the same without its characters read.
    for (size_t k = 0; uguale && k < colonne.size(); ++k) {
        const QString &nome = colonne[k].first, &tenuto = a.nomi[qsizetype(k)];
        uguale = (nome.constData() == tenuto.constData() && nome.size() == tenuto.size()) || nome == tenuto;
    }
    if (uguale) return a;
    const QStringList& totali = ColonneTotali();
    a.nomi.clear();
    a.tralasciate.clear();
    a.sql = QStringLiteral("UPDATE ") + QLatin1String(testata) + QStringLiteral(" SET ") + AssegnazioniTotali();
    for (const auto& [colonna, valore] : colonne) {
        bool scritta = colonna.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
        for (qsizetype i = 0; i < totali.size() && !scritta; ++i)
            scritta = colonna.size() == totali[i].size() && colonna.compare(totali[i], Qt::CaseInsensitive) == 0;
        a.nomi << colonna;
        a.tralasciate.push_back(scritta);
        if (!scritta) a.sql += QStringLiteral(", ") + colonna + QStringLiteral(" = :") + colonna;
    }
    a.sql += QStringLiteral(" WHERE ID = :ID");
    return a;
}

const QString kErroreImposte = QStringLiteral("Errore interno durante il calcolo degli imponibili e delle imposte");
const QString kErroreTotali = QStringLiteral("Errore interno durante il calcolo dei totali");

} // namespace

long double ScontoComposto(long double x, long double y) { return x + y * (100.0L - x) / 100.0L; }

// ---------------------------------------------------------------- row amounts

long double TDataModuleLert::importoRiga(long double prezzo, long double quantita, long double sconto1,
                                         long double sconto2, long double sconto3)
{
    return ImportoRigaDocumento(ModuloMagazzino->Decimali, prezzo, quantita, sconto1, sconto2, sconto3);
}

long double TDataModuleLert::ImportoRigaDDT(long double p, long double q, long double s1, long double s2, long double s3)
{
    return importoRiga(p, q, s1, s2, s3);
}
long double TDataModuleLert::ImportoRigaDDTCar(long double p, long double q, long double s1, long double s2, long double s3)
{
    return importoRiga(p, q, s1, s2, s3);
}
long double TDataModuleLert::ImportoRigaFatture(long double p, long double q, long double s1, long double s2, long double s3)
{
    return importoRiga(p, q, s1, s2, s3);
}
long double TDataModuleLert::ImportoRigaFattureCar(long double p, long double q, long double s1, long double s2,
                                                   long double s3)
{
    return importoRiga(p, q, s1, s2, s3);
}
long double TDataModuleLert::ImportoRigaOrdF(long double p, long double q, long double s1, long double s2, long double s3)
{
    return importoRiga(p, q, s1, s2, s3);
}
long double TDataModuleLert::ImportoRigaOrdC(long double p, long double q, long double s1, long double s2, long double s3)
{
    return importoRiga(p, q, s1, s2, s3);
}
long double TDataModuleLert::ImportoRigaCorrisp(long double p, long double q, long double s1, long double s2, long double s3)
{
    return importoRiga(p, q, s1, s2, s3);
}

void TDataModuleLert::CalcolaImportoRiga(bool carico, plat::Dataset& righe)
{
    const long double p = numero(righe, QStringLiteral("PREZZOUNITARIO"));
    const long double q = numero(righe, QStringLiteral("QUANTITAINCIFRE"));
    const long double s1 = numero(righe, QStringLiteral("SCONTO"));
    const long double s2 = numero(righe, QStringLiteral("SCONTO2"));
    const long double s3 = numero(righe, QStringLiteral("SCONTO3"));
    const long double imp = carico ? ImportoRigaDDTCar(p, q, s1, s2, s3) : ImportoRigaDDT(p, q, s1, s2, s3);
    if (!righe.isEditing()) righe.edit();
    righe.fieldByName(QStringLiteral("IMPORTO")).setValue(importo(imp));
}

// ---------------------------------------------------------------- invoice totals

// What tells the two invoice kinds apart.
struct TDataModuleLert::RegolaTotaliFattura {
    const char* testata;
    const char* righe;
    bool vendita;             // ARTICOLO15A/B and the charges code; else rate order, charges on the last slot
    int lunghezzaDescrizione;
};

bool TDataModuleLert::CalcolaImportiTotaliFattura(const QString& id, bool conferma)
{
    return CalcolaImportiTotaliFatturaInTransazione(id, conferma, nullptr);
}

bool TDataModuleLert::CalcolaImportiTotaliFatturaCar(const QString& id, bool conferma)
{
    return CalcolaImportiTotaliFatturaCarInTransazione(id, conferma, nullptr);
}

bool TDataModuleLert::CalcolaImportiTotaliFatturaInTransazione(const QString& id, bool conferma,
                                                               plat::Transaction* transazione,
                                                               const TDatiTotaliFattura* dati)
{
    static const RegolaTotaliFattura regola{"FATTURE", "RIGHE", true, 18};
    return totaliFattura(regola, id, conferma, transazione, dati);
}

bool TDataModuleLert::CalcolaImportiTotaliFatturaCarInTransazione(const QString& id, bool conferma,
                                                                  plat::Transaction* transazione,
                                                                  const TDatiTotaliFattura* dati)
{
    static const RegolaTotaliFattura regola{"FATTURECAR", "RIGHEFATTURECAR", false, 12};
    return totaliFattura(regola, id, conferma, transazione, dati);
}

QString TDataModuleLert::ColonneTestataTotali(bool acquisto)
{
    return QStringLiteral("PERCSCONTO, SCONTO2, SPESEBANCARIE, SPESETRASPORTO, SPESEIMBALLO, RITACC, ENASARCO, "
                          "ARROTONDAMENTO") +
           (acquisto ? QString() : QStringLiteral(", ARTICOLO15A, ARTICOLO15B"));
}

bool TDataModuleLert::totaliFattura(const RegolaTotaliFattura& regola, const QString& id, bool conferma,
                                    plat::Transaction* transazione, const TDatiTotaliFattura* dati)
{
    TTabXForm* ctx = Contesto();
    plat::Transaction* tr = transazione ? transazione : &ctx->IBTransaction1;
    qint64 chiaveDoc = 0;
    if (!chiave(id, chiaveDoc)) return false;

    std::vector<GruppoIva> gruppi;
    // The header's amounts (ColonneTestataTotali, in its order; a purchase
    // invoice has no ARTICOLO15A/B): as the caller stored them, else read.
    enum { PercSconto, Sconto2, SpeseBancarie, SpeseTrasporto, SpeseImballo, RitAcc, Enasarco, Arrotondamento, Art15A, Art15B };
    static const QString nomiTestata[] = {QStringLiteral("PERCSCONTO"),     QStringLiteral("SCONTO2"),
                                          QStringLiteral("SPESEBANCARIE"),  QStringLiteral("SPESETRASPORTO"),
                                          QStringLiteral("SPESEIMBALLO"),   QStringLiteral("RITACC"),
                                          QStringLiteral("ENASARCO"),       QStringLiteral("ARROTONDAMENTO"),
                                          QStringLiteral("ARTICOLO15A"),    QStringLiteral("ARTICOLO15B")};
    long double t[10] = {};
    const int lette = regola.vendita ? 10 : Art15A;
    try {
        tr->startIfNeeded();
        if (dati) {
            for (int k = 0; k < lette; ++k) {
                const QVariant v = dati->Testata(nomiTestata[k]);
                if (!v.isNull()) t[k] = static_cast<long double>(v.toDouble());
            }
        } else {
            plat::Query q(&ctx->IBDatabase1, tr);
            ImpostaIstruzione(q,
                              QStringLiteral("SELECT * FROM ") + QLatin1String(regola.testata) +
                                  QStringLiteral(" WHERE ID = :ID"),
                              {{QStringLiteral("ID"), chiaveDoc}});
            q.open();
            if (!q.eof())
                for (int k = 0; k < lette; ++k) t[k] = numero(q, nomiTestata[k]);
            q.close();
        }
        // The rows the totals count (a kit once) summed by VAT code; the
        // rows without one count in no slot.
        TSommeIva righeLette;
        if (!dati)
            for (const TRigaContataArchivio& r :
                 RigheContateInArchivio(ctx->IBDatabase1, *tr, QString::fromLatin1(regola.righe),
                                        QStringLiteral("CODICEFATTURA"), chiaveDoc))
                righeLette.Aggiungi(r);
        // Each code's rate and exemption text by its key, one statement,
        // each value made from the fetched row as it is read.
        plat::Statement codice(&ctx->IBDatabase1, tr);
        codice.setSql(QStringLiteral("SELECT ALIQUOTA, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :CODICE"));
        codice.decodeRows = false;
        const TSommeIva& somme = dati ? dati->Somme : righeLette;
        gruppi.reserve(somme.PerCodice().size());
        for (const auto& [chiaveCodice, somma] : somme.PerCodice()) {
            GruppoIva& g = gruppi.emplace_back();
            g.codice = chiaveCodice;
            g.imponibile = somma;
            codice.setParamAt(0, chiaveCodice);
            codice.execQuery();
            if (!codice.eof()) {
                const plat::Value aliquota{codice.valueAt(0), codice.fieldDef(0).type},
                    d{codice.valueAt(1), codice.fieldDef(1).type};
                g.conAliquota = !aliquota.isNull();
                if (g.conAliquota) g.aliquota = r2(static_cast<long double>(aliquota.asFloat()));
                if (!d.isNull()) g.descrizione = d.asString().left(regola.lunghezzaDescrizione);
            }
            codice.close();
        }
        // The largest taxable sum first, equal sums by code.
        if (gruppi.size() > 1)
            std::stable_sort(gruppi.begin(), gruppi.end(),
                             [](const GruppoIva& a, const GruppoIva& b) { return a.imponibile > b.imponibile; });
        for (GruppoIva& g : gruppi) g.imponibile = r2(g.imponibile);
    } catch (const std::exception& e) {
        plat::messageDlg(kErroreImposte + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK);
        return false;
    }

    if (gruppi.size() > 5) {
        plat::messageDlg(QStringLiteral("Superato il numero massimo di codici IVA gestibili"), plat::MsgType::Error,
                         plat::mbOK);
        return false;
    }
    const long double sconto = ScontoComposto(t[PercSconto], t[Sconto2]);
    const long double spese = t[SpeseBancarie] + t[SpeseTrasporto] + t[SpeseImballo];
    const long double ritAcc = t[RitAcc], enasarco = t[Enasarco], arrot = t[Arrotondamento], art15a = t[Art15A],
                      art15b = t[Art15B];

    // Where the charges go: on sales invoices the slot of the charges code
    // (the largest group, or with "CriterioCodIVASpese" the first of the
    // highest rate); on purchase invoices, sorted by rate (equal rates by
    // code), the last slot.
    int slotSpese = -1;
    if (regola.vendita) {
        if (!gruppi.empty()) {
            slotSpese = 0;
            // A single group takes the charges whatever the setting says.
            if (gruppi.size() > 1 && ValoreTabX(QStringLiteral("CriterioCodIVASpese"), false) == QLatin1String("1")) {
                long double massima = -1;
                for (size_t i = 0; i < gruppi.size(); ++i)
                    if (gruppi[i].aliquota > massima) {
                        massima = gruppi[i].aliquota;
                        slotSpese = int(i);
                    }
            }
        }
    } else {
        if (gruppi.size() > 1)
            std::stable_sort(gruppi.begin(), gruppi.end(), [](const GruppoIva& a, const GruppoIva& b) {
                if (a.aliquota != b.aliquota) return a.aliquota > b.aliquota;
                return a.codice < b.codice;
            });
        slotSpese = int(gruppi.size()) - 1;
    }

    // The totals' values, column by column in the order of ColonneTotali,
    // bound by position: the names are looked at only for a failure's
    // record.
    static const ParametriSql nessuna;
    const ParametriSql& delChiamante = dati ? dati->Colonne : nessuna;
    std::vector<QVariant> valori;
    valori.reserve(size_t(ColonneTotali().size()) + delChiamante.size() + 1);
    auto assegna = [&valori](QVariant valore) { valori.push_back(std::move(valore)); };
    {
        long double merce = 0, totImponibile = 0, totIva = 0;
        for (int k = 0; k < 5; ++k) {
            if (k >= int(gruppi.size())) {
                for (int i = 0; i < 5; ++i) assegna(QVariant());
                continue;
            }
            const GruppoIva& g = gruppi[size_t(k)];
            merce += g.imponibile;
            long double imponibile = r2(g.imponibile - g.imponibile / 100.0L * sconto);
            if (k == slotSpese) imponibile = r2(imponibile + spese);
            totImponibile += imponibile;
            assegna(importo(imponibile));
            assegna(g.codice);
            if (g.conAliquota && g.aliquota > 0) {
                const long double imposta = r2(g.aliquota * imponibile / 100.0L);
                totIva += imposta;
                assegna(importo(g.aliquota));
                assegna(importo(imposta));
                assegna(QVariant());
            } else {
                assegna(QVariant());
                assegna(QVariant());
                assegna(g.descrizione.isNull() ? QVariant()
                                               : QVariant(QString(g.descrizione).replace(QLatin1Char(','), QLatin1Char('.'))));
            }
        }
        const long double documento = totImponibile + totIva + arrot + art15a - art15b;
        assegna(importo(r2(merce)));
        assegna(importo(r2(merce - merce / 100.0L * sconto)));
        assegna(importo(r2(totImponibile)));
        assegna(importo(r2(totIva)));
        assegna(importo(r2(documento)));
        assegna(importo(r2(documento - ritAcc - enasarco)));
    }
    // The caller's columns in the same update, those the totals write left
    // to them.
    const AggiornamentoTotali& a = Aggiornamento(regola.testata, delChiamante);
    // The text and which columns are left out shared, not the composition:
    // a call made while this one waits on a message composes its own.
    const QString sql = a.sql;
    const std::vector<bool>& tralasciate = a.tralasciate;
    for (size_t k = 0; k < delChiamante.size(); ++k)
        if (!tralasciate[k]) valori.push_back(delChiamante[k].second);
    valori.emplace_back(chiaveDoc);
    return scriviTotali(ctx->IBDatabase1, *tr, sql, valori, conferma, kErroreImposte, [&] {
        ParametriSql parametri;
        const QStringList& colonne = ColonneTotali();
        for (qsizetype i = 0; i < colonne.size(); ++i) parametri.emplace_back(colonne[i], valori[size_t(i)]);
        for (size_t k = 0; k < delChiamante.size(); ++k)
            if (!tralasciate[k]) parametri.push_back(delChiamante[k]);
        parametri.emplace_back(QStringLiteral("ID"), chiaveDoc);
        return parametri;
    });
}

// ---------------------------------------------------------------- receipt totals

bool TDataModuleLert::CalcolaTotIvatoCorrisp(const QString& id, bool conferma)
{
    return CalcolaTotIvatoCorrispInTransazione(id, conferma, nullptr);
}

bool TDataModuleLert::CalcolaTotIvatoCorrispInTransazione(const QString& id, bool conferma,
                                                          plat::Transaction* transazione)
{
    TTabXForm* ctx = Contesto();
    plat::Transaction* tr = transazione ? transazione : &ctx->IBTransaction1;
    qint64 chiaveDoc = 0;
    if (!chiave(id, chiaveDoc)) return false;
    long double imponibile = 0, ivato = 0;
    try {
        const int decimali = ModuloMagazzino->DecimaliImportiTot;
        tr->startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, tr);
        // The VAT-inclusive total is the sum the fiscal receipt charges: row
        // by row, the VAT-inclusive unit price rounded, times the quantity.
        // A sum by rate differs from it by a cent on ordinary receipts.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT R.IMPORTO, R.QUANTITAINCIFRE, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, "
                                         "R.SCONTO3, C.ALIQUOTA FROM RCORRISP R LEFT JOIN CODIVA C ON C.CODICE = R.CODIVA "
                                         "WHERE R.CODICEDOCUMENTO = :ID AND R.CODIVA IS NOT NULL ORDER BY R.NRIGA"),
                          {{QStringLiteral("ID"), chiaveDoc}});
        q.open();
        std::vector<TRigaIvata> righe;
        for (; !q.eof(); q.next()) {
            TRigaIvata r;
            r.Prezzo = double(numero(q, QStringLiteral("PREZZOUNITARIO")));
            r.Sconto1 = double(numero(q, QStringLiteral("SCONTO")));
            r.Sconto2 = double(numero(q, QStringLiteral("SCONTO2")));
            r.Sconto3 = double(numero(q, QStringLiteral("SCONTO3")));
            r.Quantita = double(numero(q, QStringLiteral("QUANTITAINCIFRE")));
            r.Aliquota = double(numero(q, QStringLiteral("ALIQUOTA")));
            righe.push_back(r);
            imponibile += numero(q, QStringLiteral("IMPORTO"));
        }
        q.close();
        imponibile = r2(imponibile);
        ivato = r2(TotaleIvatoPerRiga(righe, decimali));
    } catch (const std::exception& e) {
        plat::messageDlg(kErroreTotali + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), plat::MsgType::Error,
                         plat::mbOK);
        return false;
    }
    const QString sql = QStringLiteral("UPDATE CORRISP SET TOTALEIMPONIBILE = :TOTALEIMPONIBILE, "
                                       "TOTALEIVATO = :TOTALEIVATO WHERE ID = :ID");
    const ParametriSql parametri{{QStringLiteral("TOTALEIMPONIBILE"), importo(imponibile)},
                                 {QStringLiteral("TOTALEIVATO"), importo(ivato)},
                                 {QStringLiteral("ID"), chiaveDoc}};
    std::vector<QVariant> valori;
    for (const auto& p : parametri) valori.push_back(p.second);
    return scriviTotali(ctx->IBDatabase1, *tr, sql, valori, conferma, kErroreTotali, [&] { return parametri; });
}

// ---------------------------------------------------------------- orders

long double TDataModuleLert::CalcolaTotaleDaPagareOrdC(const QString& id)
{
    return totaleDaPagareOrdine("ORDC", "RIGHEORDC", id);
}

long double TDataModuleLert::CalcolaTotaleDaPagareOrdF(const QString& id)
{
    return totaleDaPagareOrdine("ORDF", "RIGHEORDF", id);
}

long double TDataModuleLert::CalcolaTotaleDaPagareDDT(const QString& id)
{
    return totaleDaPagareOrdine("DDT", "RIGHEDDT", id);
}

long double TDataModuleLert::CalcolaTotaleDaPagareDDTCar(const QString& id)
{
    return totaleDaPagareOrdine("DDTCAR", "RIGHEDDTCAR", id);
}

long double TDataModuleLert::totaleDaPagareOrdine(const char* testata, const char* righe, const QString& id)
{
    qint64 chiaveDoc = 0;
    if (!chiave(id, chiaveDoc)) return 0;
    return TotaleDaPagareDocumento(*this, testata, righe, chiaveDoc, Contesto()->IBTransaction1);
}

long double TotaleDaPagareDocumento(TDataModuleLert& dm, const char* testata, const char* righe, qint64 chiaveDoc, plat::Transaction& tr)
{
    TTabXForm* ctx = dm.Contesto();
    tr.startIfNeeded();
    // Row by row in row order, so that a kit counts once and an empty row
    // not at all (RigheContate): the columns read below and no other. The
    // note only tells a row without data, and a row with a quantity, a
    // price or an amount has data (a number is never empty): its note is
    // read only when all three are NULL. The module keeps the statement
    // prepared; each row is read from the fetched message, column by column.
    plat::Statement& q = IstruzioneTenuta(
        dm, ctx->IBDatabase1, tr,
        QStringLiteral("SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, R.DESCRIZIONE, R.QUANTITAINCIFRE, R.PREZZOUNITARIO, "
                       "R.IMPORTO, CASE WHEN R.QUANTITAINCIFRE IS NULL AND R.PREZZOUNITARIO IS NULL AND R.IMPORTO IS NULL "
                       "THEN R.NOTE END AS NOTE, R.CODIVA, COALESCE(C.ALIQUOTA, 0) AS ALIQUOTA_RIGA "
                       "FROM %1 R LEFT JOIN CODIVA C ON C.CODICE = R.CODIVA "
                       "WHERE R.CODICEDOCUMENTO = :ID ORDER BY R.NRIGA")
            .arg(QLatin1String(righe)));
    enum { Articolo, Estensione, Descrizione, Quantita, Prezzo, Importo, Nota, CodIva, Aliquota };
    q.close();
    q.decodeRows = false;
    q.setParam(QStringLiteral("ID"), chiaveDoc);
    q.execQuery();
    auto valore = [&q](int i) { return q.isNullAt(i) ? QVariant() : q.valueAt(i); };
    std::vector<TRigaTotaleDaPagare> lette;
    for (; !q.eof(); q.next())
        lette.push_back(RigaTotaleDaPagare(valore(Articolo), valore(Estensione), valore(Descrizione), valore(Quantita),
                                           valore(Prezzo), valore(Importo), valore(Nota), valore(CodIva),
                                           q.isNullAt(Aliquota) ? 0.0L : static_cast<long double>(q.numberAt(Aliquota))));
    q.close();
    plat::Statement& spese = IstruzioneTenuta(
        dm, ctx->IBDatabase1, tr,
        QStringLiteral("SELECT SPESETRASPORTO, SPESEIMBALLO FROM %1 WHERE ID = :ID").arg(QLatin1String(testata)));
    spese.close();
    spese.setParam(QStringLiteral("ID"), chiaveDoc);
    spese.execQuery();
    QVariant trasporto, imballo;
    if (!spese.eof()) trasporto = spese.field(0).v, imballo = spese.field(1).v;
    spese.close();
    return TotaleDaPagareDaRighe(dm, std::move(lette), trasporto, imballo, tr);
}

namespace {

// A number as read: 0 for NULL, a Decimal by its own conversion (as the
// field's asFloat gives it).
long double numeroLetto(const QVariant& v) { return v.isNull() ? 0.0L : static_cast<long double>(plat::Value{v}.asFloat()); }

} // namespace

TRigaTotaleDaPagare RigaTotaleDaPagare(const QVariant& codiceArticolo, const QVariant& estensione, const QVariant& descrizione,
                                       const QVariant& quantita, const QVariant& prezzo, const QVariant& importo,
                                       const QVariant& note, const QVariant& codIva, long double aliquota)
{
    TRigaTotaleDaPagare r;
    TRigaConteggio& c = r.Conteggio;
    // Only a text that begins with "*" or "<" can open or close a kit group.
    const QString testo = descrizione.toString();
    if (testo.startsWith(QLatin1Char('*')) || testo.startsWith(QLatin1Char('<'))) c.Descrizione = testo;
    c.Importo = double(numeroLetto(importo));
    const bool senzaNumeri = quantita.isNull() && prezzo.isNull() && importo.isNull();
    c.SenzaDati = ValoriSenzaDati({codiceArticolo, descrizione, quantita, prezzo, importo, senzaNumeri ? note : QVariant()});
    c.SenzaCodiceIva = codIva.toString().trimmed().isEmpty();
    r.Aliquota = aliquota;
    r.CodiceArticolo = codiceArticolo.toString();
    r.Estensione = estensione.toString();
    return r;
}

long double TotaleDaPagareDaRighe(TDataModuleLert& dm, std::vector<TRigaTotaleDaPagare> righe, const QVariant& speseTrasporto,
                                  const QVariant& speseImballo, plat::Transaction& tr)
{
    std::vector<TRigaConteggio> conteggi;
    conteggi.reserve(righe.size());
    for (TRigaTotaleDaPagare& r : righe) conteggi.push_back(std::move(r.Conteggio));
    const std::vector<bool> contate =
        RigheContate(conteggi, ArticoloKitInArchivio(dm.Contesto()->IBDatabase1, tr, [&righe](size_t n) {
                         return std::pair{righe[n].CodiceArticolo, righe[n].Estensione};
                     }));
    // By rate, highest first.
    std::map<long double, long double, std::greater<long double>> perAliquota;
    for (size_t n = 0; n < conteggi.size(); ++n)
        if (contate[n]) perAliquota[righe[n].Aliquota] += conteggi[n].Importo;
    long double aliquotaMassima = perAliquota.empty() ? 0 : perAliquota.begin()->first, totaleRighe = 0;
    for (const auto& [aliquota, somma] : perAliquota) totaleRighe += somma + somma / 100.0L * aliquota;
    long double sommaSpese = 0;
    for (const QVariant* v : {&speseTrasporto, &speseImballo})
        if (!v->isNull()) sommaSpese += numeroLetto(*v);
    return r2(totaleRighe + sommaSpese + sommaSpese / 100.0L * aliquotaMassima);
}

// ---------------------------------------------------------------- proposals

namespace {

long double primoNumero(TTabXForm* ctx, const QString& sql, const QVariant& codice)
{
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, sql, {{QStringLiteral("CODICE"), codice}});
    q.open();
    const long double v = q.eof() || q.field(0)->isNull() ? 0.0L : static_cast<long double>(q.field(0)->asFloat());
    q.close();
    return v;
}

// One number column of the row with this code; 0 when the code is empty,
// missing or the value NULL.
long double valoreDi(TTabXForm* ctx, const QString& sql, const QString& codice)
{
    return codice.isEmpty() ? 0 : primoNumero(ctx, sql, codice);
}

// The same for a payment term, keyed by a whole number: 0 for a code that
// is no such number.
long double valoreDiPagamento(TTabXForm* ctx, const QString& sql, const QString& pagamento)
{
    const std::optional<int> codice = CodiceIntero(pagamento);
    return codice ? primoNumero(ctx, sql, *codice) : 0;
}

} // namespace

long double TDataModuleLert::CalcolaSpeseBancarie(const QString& pagamento)
{
    return valoreDiPagamento(Contesto(),
                             QStringLiteral("SELECT COALESCE(NUMERORATE, 0) * COALESCE(SPESEBANCARIE, 0) FROM PAGAMENT "
                                            "WHERE CODICE = :CODICE"),
                             pagamento);
}

long double TDataModuleLert::DecodificaScontoPagamento(const QString& pagamento)
{
    return valoreDiPagamento(Contesto(), QStringLiteral("SELECT PERCSCONTOSULPAGAMENTO FROM PAGAMENT WHERE CODICE = :CODICE"),
                             pagamento);
}

long double TDataModuleLert::DecodificaScontoCliente(const QString& cliente, bool notaCredito)
{
    if (cliente.isEmpty()) return 0;
    bool ok = false;
    int modo = ValoreTabX(QStringLiteral("ScontiDaClienteFattura"), false).trimmed().toInt(&ok);
    if (!ok) modo = 0;
    if (modo == 1 || (modo == 0 && notaCredito)) return 0;
    return valoreDi(Contesto(), QStringLiteral("SELECT PERCSCONTO FROM CLIENTI WHERE CODICE = :CODICE"), cliente);
}

long double TDataModuleLert::CalcolaScontoPagamentoCliente(const QString& pagamento, const QString& cliente,
                                                          bool notaCredito)
{
    const long double p = DecodificaScontoPagamento(pagamento);
    const long double c = DecodificaScontoCliente(cliente, notaCredito);
    // Compared on the value to the millionth: a stored 0,01 is the threshold itself.
    return Arrotonda(6, p) <= 0.01 ? c : ScontoComposto(p, c);
}

long double TDataModuleLert::PercProvvigioneBaseAgente(const QString& agente)
{
    return valoreDi(Contesto(), QStringLiteral("SELECT PROVVIGIONE FROM AGENTI WHERE CODICE = :CODICE"), agente);
}

} // namespace warf
