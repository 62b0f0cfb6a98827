#include "documents/core/controlli/ControlliRigheDocumento.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/AutNeg.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }
bool acceso(const QString& s) { return s.trimmed() == QLatin1String("1"); }
QString campo(const plat::Statement& q, const char* nome)
{
    return q.fieldByName(QString::fromLatin1(nome)).asString().trimmed();
}

// The statement of `sql` that `dm` keeps prepared (the checks run at every
// closing of a document's rows), set on `tr` with `parametri`.
plat::Statement& tenuta(TDataModuleLert& dm, plat::Database& db, plat::Transaction& tr, const QString& sql,
                        const ParametriSql& parametri)
{
    plat::Statement& st = IstruzioneTenuta(dm, db, tr, sql);
    ImpostaIstruzione(st, sql, parametri);
    return st;
}

} // namespace

bool ColonnaSemplice(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& colonna,
                     TIstruzioniPerTesto* preparate)
{
    const QString nome = colonna.trimmed().toUpper();
    if (nome.isEmpty()) return false;
    for (const QChar c : nome)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) || c.unicode() > 127) return false;
    if (!nome.at(0).isLetter()) return false;
    // The names compared as they are (blanks at the end do not count), so
    // that the catalogue's key finds the column.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                                       "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :TABELLA "
                                       "AND R.RDB$FIELD_NAME = :COLONNA AND F.RDB$COMPUTED_BLR IS NULL");
    std::optional<plat::Statement> propria;
    plat::Statement& q = preparate ? IstruzionePerTesto(*preparate, db, tr, sql) : propria.emplace(&db, &tr);
    ImpostaIstruzione(q, sql, {{QStringLiteral("TABELLA"), tabella.toUpper()}, {QStringLiteral("COLONNA"), nome}});
    q.execQuery();
    const bool semplice = !q.eof() && q.field(0).asInteger() > 0;
    q.close();
    return semplice;
}

// ---------------------------------------------------------------- negative stock

namespace {

// The header's part of the check, on `tr`: whether the document is to be
// checked, with its line, kind, date and number. With `udm2Chiesta`, the
// same read of the header and its line tells whether the line wants the
// second unit (as preparaUDM2 reads it), whatever the answer. Raises
// plat::DbError.
bool leggiTestataNegativita(plat::Database& db, TDataModuleLert& dm, plat::Transaction& tr, const TPoliticaNegativita& p,
                            qint64 id, TNegativitaDocumento& n, bool* udm2Chiesta = nullptr)
{
    const QString testata =
        QStringLiteral("SELECT\n   A.LINEA,\n   A.TIPODOCUMENTO,\n   A.DATADOCUMENTO,\n   A.NDOCUMENTO,\n"
                       "   COALESCE(B.SEGNALAZIONENEGATIVI,0) AS SEGNA_NEG,\n   A.SCARICATO,\n"
                       "   COALESCE(C.COLLEGATOACLIOFOR,'C') AS CLI_FOR") +
            (p.SoloAccompagnatori ? QStringLiteral(",\n   A.ACC") : QString()) +
            (udm2Chiesta ? QStringLiteral(",\n   B.UDM2OBBLIGATORIA") : QString()) + QStringLiteral("\nFROM\n") +
            checkedIdentifier(p.Tabelle.Testata) +
            QStringLiteral(" A\n   LEFT JOIN LINEE B ON\n   (A.LINEA=B.NOME)\n   LEFT JOIN TIPIDOC C ON\n"
                           "   (A.TIPODOCUMENTO=C.TIPODOCUMENTO)\nWHERE\n   A.ID = :ID");
    plat::Statement& q = tenuta(dm, db, tr, testata, {{QStringLiteral("ID"), id}});
    q.execQuery();
    if (udm2Chiesta) *udm2Chiesta = !q.eof() && campo(q, "UDM2OBBLIGATORIA") == QLatin1String("1");
    // Each early answer closes the kept statement first.
    auto senza = [&q] {
        q.close();
        return false;
    };
    if (q.eof()) return senza();
    const QString segnala = campo(q, "SEGNA_NEG");
    if (segnala.isEmpty() || segnala == QLatin1String("0")) return senza();
    if (p.SoloTipiCliente && campo(q, "CLI_FOR") != QLatin1String("C")) return senza();
    if (p.SoloAccompagnatori && campo(q, "ACC") != QLatin1String("1")) return senza();
    // Unloaded: "1" for an order, any positive count for a note.
    if (campo(q, "SCARICATO").toInt() > 0) return senza();
    n.DaVerificare = true;
    n.Linea = campo(q, "LINEA");
    n.Tipo = campo(q, "TIPODOCUMENTO");
    n.Numero = campo(q, "NDOCUMENTO");
    if (!q.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull())
        n.Data = q.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    q.close();
    return true;
}

// The warehouse and opening the stock is read at, then the articles of the
// first classifications left out ("Class1EsclSegnalazNeg"), each a
// condition on the classification of the article `alias` ("" when none is
// left out).
QString parametriNegativita(TDataModuleLert& dm, const TPoliticaNegativita& p, const QString& alias, ParametriSql& par)
{
    par.push_back({QStringLiteral("MAGAZZINO"), dm.ModuloMagazzino->MagazzinoCorrente.trimmed().toLongLong()});
    par.push_back({QStringLiteral("APERTURA"), dm.ModuloMagazzino->IDAperturaCorrente.trimmed().toLongLong()});
    QString esclusioni;
    if (!p.EscludiClassi) return esclusioni;
    int k = 0;
    for (const QString& c : dm.ValoreTabX(QStringLiteral("Class1EsclSegnalazNeg"), false).split(QLatin1Char(';'))) {
        if (c.trimmed().isEmpty()) continue;
        const QString nome = QStringLiteral("CLASSE%1").arg(k++);
        esclusioni += QStringLiteral("\n   AND (COALESCE(") + alias + QStringLiteral(".CLASSIFICAZIONE1,'') <> :") + nome +
                      QLatin1Char(')');
        par.push_back({nome, c.trimmed()});
    }
    return esclusioni;
}

// The totals of the negative-stock check summed from the rows one by one,
// as the engine's grouping sums them: rows by code, extension (none apart
// from an empty one) and stock (none apart from zero), texts equal and in
// order as the engine's (blanks at the end do not count), scaled numbers
// summed and compared exactly in units of their finer scale.
class TotaliNegativita {
public:
    // `quantita` and `presente` the statement's columns of the row's
    // quantity and the stock.
    TotaliNegativita(const plat::Statement& st, int quantita, int presente)
    {
        const plat::FieldDef& q = st.fieldDefs().at(size_t(quantita));
        const plat::FieldDef& s = st.fieldDefs().at(size_t(presente));
        auto decimale = [](const plat::FieldDef& d) { return d.type != plat::FieldType::Float && d.type != plat::FieldType::Double; };
        esatti_ = decimale(q) && decimale(s) && std::max(q.scale, s.scale) <= 9;
        scalaSomma_ = q.scale;
        scala_ = std::max(q.scale, s.scale);
    }
    // A row of an article with a stock row: its texts as read (an
    // extension that is null apart), its quantity (null counting 0), its
    // stock.
    void Aggiungi(QByteArrayView codice, bool estensioneNulla, QByteArrayView estensione, bool quantitaNulla, double quantita,
                  bool presenteNullo, double presente)
    {
        Chiave k{QByteArray::fromRawData(codice.data(), senzaBlanchi(codice)), estensioneNulla,
                 QByteArray::fromRawData(estensione.data(), estensioneNulla ? 0 : senzaBlanchi(estensione)), presenteNullo,
                 presenteNullo ? 0 : unita(presente), presenteNullo ? 0 : presente};
        auto it = gruppi_.find(k);
        if (it == gruppi_.end()) {
            // Kept with texts of its own: the statement's buffer moves on.
            k.codice = QByteArray(k.codice.constData(), k.codice.size());
            k.estensione = QByteArray(k.estensione.constData(), k.estensione.size());
            it = gruppi_.emplace(std::move(k), Somma{}).first;
        }
        if (quantitaNulla) return;
        it->second.unita += unita(quantita);
        it->second.valore += quantita;
    }
    // The articles over stock in the engine's order.
    std::vector<TArticoloNegativo> Articoli() const
    {
        std::vector<TArticoloNegativo> a;
        for (const auto& [k, somma] : gruppi_) {
            const bool oltre = esatti_ ? somma.unita > k.presente : somma.valore > k.presenteValore;
            if (!oltre) continue;
            a.push_back({QString::fromUtf8(k.codice).trimmed(), QString::fromUtf8(k.estensione).trimmed(),
                         esatti_ ? plat::numericDouble(somma.unita / potenza(scala_ - scalaSomma_), scalaSomma_) : somma.valore,
                         k.presenteValore});
        }
        return a;
    }

private:
    struct Chiave {
        QByteArray codice;
        bool estensioneNulla;
        QByteArray estensione;
        bool presenteNullo;
        qint64 presente;
        double presenteValore;
    };
    struct Somma {
        qint64 unita = 0;
        double valore = 0;
    };
    // Texts compared as the engine compares them: the shorter padded with blanks.
    static int confronta(const QByteArray& a, const QByteArray& b)
    {
        const qsizetype n = std::max(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const uchar x = i < a.size() ? uchar(a[i]) : uchar(' ');
            const uchar y = i < b.size() ? uchar(b[i]) : uchar(' ');
            if (x != y) return x < y ? -1 : 1;
        }
        return 0;
    }
    struct Ordine {
        bool operator()(const Chiave& a, const Chiave& b) const
        {
            if (const int c = confronta(a.codice, b.codice)) return c < 0;
            // None first, as the engine sorts nulls.
            if (a.estensioneNulla != b.estensioneNulla) return a.estensioneNulla;
            if (const int c = confronta(a.estensione, b.estensione)) return c < 0;
            if (a.presenteNullo != b.presenteNullo) return a.presenteNullo;
            return a.presente != b.presente ? a.presente < b.presente : a.presenteValore < b.presenteValore;
        }
    };
    static qsizetype senzaBlanchi(QByteArrayView t)
    {
        qsizetype e = t.size();
        while (e > 0 && t[e - 1] == ' ') --e;
        return e;
    }
    static qint64 potenza(int n)
    {
        qint64 p = 1;
        while (n-- > 0) p *= 10;
        return p;
    }
    // A value of either column in units of the finer scale (it carries all
    // of its digits: a double recovers a scaled integer of up to 15 digits).
    qint64 unita(double v) const { return esatti_ ? qint64(std::llround(v * double(potenza(scala_)))) : 0; }

    bool esatti_ = true;
    int scalaSomma_ = 0, scala_ = 0;
    std::map<Chiave, Somma, Ordine> gruppi_;
};

} // namespace

TNegativitaDocumento LeggiNegativita(plat::Database& db, TDataModuleLert& dm, const TPoliticaNegativita& p, qint64 id)
{
    TNegativitaDocumento n;
    TransazioneLettura lettura(&db, true);
    if (!leggiTestataNegativita(db, dm, *lettura.get(), p, id, n)) return n;

    const QString documento = checkedIdentifier(p.Tabelle.ColonnaDocumento);
    const QString quantita = checkedIdentifier(p.Tabelle.ColonnaQuantita);
    ParametriSql par{{QStringLiteral("ID"), id}};
    const QString esclusioni = parametriNegativita(dm, p, QStringLiteral("D"), par);
    // The articles are read only for the classifications left out.
    plat::Statement& a = tenuta(
        dm, db, *lettura.get(),
        QStringLiteral("SELECT\n   B.CODICEARTICOLO,\n   B.ESTENSIONECODICE,\n   SUM(COALESCE(B.") + quantita +
            QStringLiteral(",0)) AS QTA_TOT,\n   COALESCE(C.QUANTITAPRESENTE,0) AS QTA_PRES\nFROM\n") +
            checkedIdentifier(p.Tabelle.Righe) +
            QStringLiteral(" B\n   LEFT JOIN PROGMAG C ON\n   (B.CODICEARTICOLO=C.CODICE)\n"
                           "   AND(COALESCE(B.ESTENSIONECODICE,'')=COALESCE(C.ESTENSIONE,''))\n") +
            (esclusioni.isEmpty() ? QString()
                                  : QStringLiteral("   LEFT JOIN ANAMAG D ON\n   (B.CODICEARTICOLO=D.CODICE)\n"
                                                   "   AND(COALESCE(B.ESTENSIONECODICE,'')=COALESCE(D.ESTENSIONE,''))\n")) +
            QStringLiteral("WHERE\n   B.") + documento + QStringLiteral(" = :ID\n   AND C.MAGAZZINO = :MAGAZZINO\n   AND C.IDAPERTURA = :APERTURA") +
            esclusioni +
            QStringLiteral("\nGROUP BY\n   B.CODICEARTICOLO,\n   B.ESTENSIONECODICE,\n   C.QUANTITAPRESENTE\nHAVING\n"
                           "   (SUM(COALESCE(B.") + quantita + QStringLiteral(",0))>COALESCE(C.QUANTITAPRESENTE,0))\nORDER BY\n"
                           "   B.CODICEARTICOLO,\n   B.ESTENSIONECODICE"),
        par);
    for (a.execQuery(); !a.eof(); a.next())
        n.Articoli.push_back({campo(a, "CODICEARTICOLO"), campo(a, "ESTENSIONECODICE"),
                              a.fieldByName(QStringLiteral("QTA_TOT")).asFloat(),
                              a.fieldByName(QStringLiteral("QTA_PRES")).asFloat()});
    a.close();
    return n;
}

TNegativitaPreparata PreparaNegativita(const TPoliticaNegativita& p)
{
    TNegativitaPreparata n;
    n.Politica = p;
    return n;
}

bool VerificaNegativitaDocumento(QWidget* owner, TDataModuleLert** cella, plat::Database& db,
                                 const TPoliticaNegativita& p, qint64 id, TModoVerificaNegativita modo,
                                 TNegativitaPreparata* preparata)
{
    TNegativitaDocumento n;
    QString errore = preparata ? preparata->Errore : QString();
    if (preparata && preparata->Letta) {
        n = std::move(preparata->Esito);
    } else if (errore.isEmpty()) {
        try {
            n = LeggiNegativita(db, **cella, p, id);
        } catch (const std::exception& e) {
            errore = testo(e);
        }
    }
    if (!errore.isEmpty()) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la verifica delle negatività"), errore));
        return true;
    }
    for (const TArticoloNegativo& a : n.Articoli) {
        // The dialog takes whole quantities, as the authorisations do.
        TInsAutNegForm d(owner, cella, n.Linea, n.Tipo, n.Data, n.Numero, a.Codice, a.Estensione,
                         double(qint64(a.Totale)), double(qint64(a.Presente)));
        if (!d.DaAutorizzare) continue;
        if (modo == TModoVerificaNegativita::Autorizzazione) {
            d.showModal();
            continue;
        }
        if (modo == TModoVerificaNegativita::AutorizzazioneODomanda && d.showModal() == plat::mrOk) continue;
        if (plat::messageDlg(QStringLiteral("Attenzione: l'articolo ") + a.Codice + QLatin1Char(' ') + a.Estensione +
                                 QStringLiteral(" non è autorizzato per quantità negative.\r\nContinuare lo stesso?"),
                             plat::MsgType::Warning, plat::mbYes | plat::mbNo) != plat::mrYes)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- second unit

namespace {

// The column of the second-unit check once the line's wish is known
// (`chiesta`), on `tr`. Raises plat::DbError.
void completaUDM2(plat::Database& db, TDataModuleLert& dm, plat::Transaction& tr, bool chiesta, TSecondaUnita& s)
{
    s.Chiesta = chiesta;
    // The setting names the article column only after the catalogue says
    // it is one: any other text never enters a statement.
    if (s.Chiesta) s.ColonnaValida = ColonnaSemplice(db, tr, QStringLiteral("ANAMAG"), s.Colonna, &IstruzioniTenute(dm));
    s.Letta = true;
}

// The line's wish and the column of the second-unit check, on `tr`, the
// setting already in `s`. Raises plat::DbError.
void preparaUDM2(plat::Database& db, TDataModuleLert& dm, plat::Transaction& tr, qint64 id, TSecondaUnita& s)
{
    plat::Statement& q = tenuta(dm, db, tr,
                                QStringLiteral("SELECT B.UDM2OBBLIGATORIA\nFROM ") + checkedIdentifier(s.Tabelle.Testata) +
                                    QStringLiteral(" A LEFT JOIN LINEE B ON\n(A.LINEA=B.NOME)\nWHERE A.ID = :ID"),
                                {{QStringLiteral("ID"), id}});
    q.execQuery();
    const bool chiesta = !q.eof() && campo(q, "UDM2OBBLIGATORIA") == QLatin1String("1");
    q.close();
    completaUDM2(db, dm, tr, chiesta, s);
}

// The first row lacking the second unit, on `tr`. Raises plat::DbError.
void leggiRigheUDM2(plat::Database& db, TDataModuleLert& dm, plat::Transaction& tr, qint64 id, TSecondaUnita& s)
{
    const QString sql = QStringLiteral("SELECT A.NRIGA,A.CODICEARTICOLO,A.ESTENSIONECODICE\nFROM ") +
                        checkedIdentifier(s.Tabelle.Righe) +
                        QStringLiteral(" A LEFT JOIN ANAMAG B ON\n(A.CODICEARTICOLO=B.CODICE) AND\n"
                                       "(COALESCE(A.ESTENSIONECODICE,'')=COALESCE(B.ESTENSIONE,''))\n"
                                       "WHERE A.") +
                        checkedIdentifier(s.Tabelle.ColonnaDocumento) + QStringLiteral(" = :ID\nAND(B.") +
                        checkedIdentifier(s.Colonna.toUpper()) +
                        QStringLiteral(" IS NOT NULL)\nAND(COALESCE(A.NOTE,'') NOT CONTAINING '<Q UDM2=')\nORDER BY A.NRIGA");
    plat::Statement& r = tenuta(dm, db, tr, sql, {{QStringLiteral("ID"), id}});
    r.execQuery();
    s.Mancante = !r.eof();
    if (s.Mancante) {
        s.Riga = campo(r, "NRIGA");
        s.Articolo = r.fieldByName(QStringLiteral("CODICEARTICOLO")).asString() + QLatin1Char(' ') +
                     r.fieldByName(QStringLiteral("ESTENSIONECODICE")).asString();
        while (s.Articolo.endsWith(QLatin1Char(' '))) s.Articolo.chop(1);
    }
    r.close();
    s.RigheLette = true;
}

} // namespace

TSecondaUnita ImpostazioneUDM2Documento(TDataModuleLert& dm, const TTabelleDocumento& t)
{
    TSecondaUnita s;
    s.Tabelle = t;
    s.Colonna = dm.ValoreTabX(QStringLiteral("InfoUDM2"), false).trimmed();
    return s;
}

bool VerificaUDM2Documento(plat::Database& db, TDataModuleLert& dm, const TTabelleDocumento& t, qint64 id,
                           bool& avvisoColonnaDato, TSecondaUnita* preparata)
{
    TSecondaUnita propria;
    if (!preparata) propria = ImpostazioneUDM2Documento(dm, t);
    TSecondaUnita& s = preparata ? *preparata : propria;
    if (s.Colonna.isEmpty()) return true;
    // The reads still to do, in one read-only transaction.
    if (s.Errore.isEmpty() && (!s.Letta || (s.DaLeggere() && !s.RigheLette))) {
        try {
            TransazioneLettura tr(&db, true);
            if (!s.Letta) preparaUDM2(db, dm, *tr.get(), id, s);
            if (s.DaLeggere() && !s.RigheLette) leggiRigheUDM2(db, dm, *tr.get(), id, s);
        } catch (const std::exception& e) {
            s.Errore = testo(e);
        }
    }
    if (!s.Errore.isEmpty()) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la verifica della quantità UDM 2"), s.Errore));
        return true;
    }
    if (!s.Chiesta) return true;
    if (!s.ColonnaValida) {
        if (!avvisoColonnaDato) {
            avvisoColonnaDato = true;
            Avviso(QStringLiteral("Attenzione: l'impostazione InfoUDM2 (\"") + s.Colonna +
                   QStringLiteral("\") non indica una colonna dell'anagrafica articoli: il controllo della quantità UDM 2 "
                                  "non viene eseguito. Correggere l'impostazione."));
        }
        return true;
    }
    if (!s.Mancante) return true;
    Avviso(QStringLiteral("Attenzione: alla riga ") + s.Riga + QStringLiteral(" l'articolo ") + s.Articolo +
           QStringLiteral(" richiede la quantità UDM 2 obbligatoria"));
    return false;
}

// ---------------------------------------------------------------- validity checks of the rows

namespace {

// The conditions of the validity checks 1 to 7, in their order.
enum class Condizione { SenzaArticolo, ArticoloSenzaQta, PrezzoSenzaQta, QtaSenzaPrezzo, PrezzoSenzaIva,
                        PrezzoSenzaAgente, PrezzoSenzaProvvigione };

// A text as the engine compares it with '' or '0': without its trailing
// blanks.
QByteArrayView senzaBlanchiFinali(QByteArrayView t)
{
    while (!t.isEmpty() && t.back() == ' ') t.chop(1);
    return t;
}

// The conditions of one row read with its own columns: the article code
// at `codice`, the quantity at `qta`, and from `prime` on the price, the
// VAT code, the agent, the commission and the joined article's code; each
// told as the engine tells its condition (a null number counts as 0, a text
// is compared without its trailing blanks).
class RigaLetta {
public:
    RigaLetta(const plat::Statement& st, int codice, int qta, int prime, bool presenteSeDiversoDaZero)
        : st_(st), qta_(qta), prime_(prime), diversoDaZero_(presenteSeDiversoDaZero)
    {
        conCodice_ = !st.isNullAt(codice) && !senzaBlanchiFinali(st.textAt(codice)).isEmpty();
    }
    // Whether the statement's columns are of the types these conditions
    // take: numbers for quantity, price, VAT code and commission, a text for
    // the code and the agent.
    static bool TipiAmmessi(const plat::Statement& st, int codice, int qta, int prime)
    {
        auto numero = [&st](int i) {
            switch (st.fieldDef(i).type) {
            case plat::FieldType::SmallInt: case plat::FieldType::Integer: case plat::FieldType::BigInt:
            case plat::FieldType::Float: case plat::FieldType::Double: case plat::FieldType::Numeric: return true;
            default: return false;
            }
        };
        auto testo = [&st](int i) {
            const plat::FieldType t = st.fieldDef(i).type;
            return t == plat::FieldType::Text || t == plat::FieldType::FixedText;
        };
        return st.fieldCount() > prime + 4 && testo(codice) && numero(qta) && numero(prime) && numero(prime + 1) &&
               testo(prime + 2) && numero(prime + 3);
    }
    bool Vera(Condizione c) const
    {
        switch (c) {
        case Condizione::SenzaArticolo: return conCodice_ && st_.isNullAt(prime_ + 4);
        case Condizione::ArticoloSenzaQta: return conCodice_ && zero(qta_);
        case Condizione::PrezzoSenzaQta: return presente(prime_) && zero(qta_);
        case Condizione::QtaSenzaPrezzo: return presente(qta_) && zero(prime_);
        case Condizione::PrezzoSenzaIva: return presente(prime_) && zero(prime_ + 1);
        case Condizione::PrezzoSenzaAgente: {
            if (!presente(prime_)) return false;
            if (st_.isNullAt(prime_ + 2)) return true;
            const QByteArrayView a = senzaBlanchiFinali(st_.textAt(prime_ + 2));
            return a.isEmpty() || a == QByteArrayView("0");
        }
        case Condizione::PrezzoSenzaProvvigione: return presente(prime_) && zero(prime_ + 3);
        }
        return false;
    }

private:
    bool zero(int i) const { return st_.isNullAt(i) || st_.numberAt(i) == 0; }
    bool presente(int i) const { return diversoDaZero_ ? !zero(i) : !st_.isNullAt(i); }
    const plat::Statement& st_;
    int qta_, prime_;
    bool diversoDaZero_;
    bool conCodice_ = false;
};

} // namespace

QString ProblemiTestoDocumento(plat::Database& db, TDataModuleLert& dm, const TPoliticaControlliTesto& p, qint64 id,
                               TSecondaUnita* udm2, TNegativitaPreparata* negativita)
{
    const QString righe = checkedIdentifier(p.TabellaRighe);
    const QString& fine = p.FineRiga;
    struct Controllo {
        const char* impostazione;
        const char* condizione;
        const char* riga;
        bool soloCliente;
        Condizione inMemoria;
    };
    // A column counts as empty when it is null or 0; {QTA} is the
    // quantity column, {PREZZO?} and {QTA?} say that price and quantity
    // are there, {SENZAARTICOLO} that no article has the row's code and
    // extension.
    static const Controllo controlli[] = {
        {"ControlloTestoDoc1", "COALESCE(R.CODICEARTICOLO,'') <> '' AND {SENZAARTICOLO}",
         "- Inseriti degli articoli inesistenti", false, Condizione::SenzaArticolo},
        {"ControlloTestoDoc2", "COALESCE(R.CODICEARTICOLO,'') <> '' AND COALESCE(R.{QTA},0) = 0",
         "- Inseriti degli articoli senza quantità", false, Condizione::ArticoloSenzaQta},
        {"ControlloTestoDoc3", "{PREZZO?} AND COALESCE(R.{QTA},0) = 0", "- Inseriti dei prezzi senza quantità", false,
         Condizione::PrezzoSenzaQta},
        {"ControlloTestoDoc4", "{QTA?} AND COALESCE(R.PREZZOUNITARIO,0) = 0", "- Inserite delle quantità senza prezzi",
         false, Condizione::QtaSenzaPrezzo},
        {"ControlloTestoDoc5", "{PREZZO?} AND COALESCE(R.CODIVA,0) = 0", "- Inseriti dei prezzi senza codici IVA", false,
         Condizione::PrezzoSenzaIva},
        {"ControlloTestoDoc6", "{PREZZO?} AND (R.AGENTE IS NULL OR R.AGENTE = '' OR R.AGENTE = '0')",
         "- Inseriti dei prezzi senza agente", true, Condizione::PrezzoSenzaAgente},
        {"ControlloTestoDoc7", "{PREZZO?} AND COALESCE(R.PERCPROVVIGIONE,0) = 0",
         "- Inseriti dei prezzi senza percentuale provvigione", true, Condizione::PrezzoSenzaProvvigione},
    };
    const QString documento = checkedIdentifier(p.ColonnaDocumento);
    const QString quantita = checkedIdentifier(p.ColonnaQuantita);
    auto presente = [&p](const QString& colonna) {
        return p.PresenteSeDiversoDaZero ? QStringLiteral("COALESCE(R.%1,0) <> 0").arg(colonna)
                                         : QStringLiteral("R.%1 IS NOT NULL").arg(colonna);
    };
    // The rows alone, or joined to their article as A (one row for each
    // article of the code and extension, none giving nulls).
    auto condizione = [&](const char* testo, bool unite) {
        return QString::fromLatin1(testo)
            .replace(QStringLiteral("{SENZAARTICOLO}"),
                     unite ? QStringLiteral("A.CODICE IS NULL")
                           : QStringLiteral("NOT EXISTS (SELECT 1 FROM ANAMAG A WHERE A.CODICE = R.CODICEARTICOLO AND "
                                            "COALESCE(A.ESTENSIONE,'') = COALESCE(R.ESTENSIONECODICE,''))"))
            .replace(QStringLiteral("{PREZZO?}"), presente(QStringLiteral("PREZZOUNITARIO")))
            .replace(QStringLiteral("{QTA?}"), presente(quantita))
            .replace(QStringLiteral("{QTA}"), quantita);
    };
    QString problemi;
    // The eight settings by one read (each as ValoreTabX gives it).
    QStringList nomi;
    for (const Controllo& c : controlli) nomi << QString::fromLatin1(c.impostazione);
    nomi << QStringLiteral("ControlloTestoDoc8");
    const std::map<QString, QString> impostazioni = dm.Contesto()->ValoriTabX(nomi);
    auto impostazione = [&impostazioni](const QString& nome) {
        const auto it = impostazioni.find(nome);
        return it == impostazioni.end() ? QString() : it->second;
    };
    std::vector<const Controllo*> attivi;
    for (const Controllo& c : controlli)
        if (acceso(impostazione(QString::fromLatin1(c.impostazione))) && !(c.soloCliente && p.Fornitore))
            attivi.push_back(&c);
    const bool collegati = acceso(impostazione(QStringLiteral("ControlloTestoDoc8")));
    if (attivi.empty() && !collegati) return problemi;
    TransazioneLettura t(&db, true);
    // The second unit's line and column, then its rows found by this read
    // too, when they are the same rows; a failed read of the line or the
    // catalogue is the second unit's, told at its turn.
    const bool righeUDM2 = udm2 && !udm2->Colonna.isEmpty() && !udm2->RigheLette &&
                           udm2->Tabelle.Righe.compare(p.TabellaRighe, Qt::CaseInsensitive) == 0 &&
                           udm2->Tabelle.ColonnaDocumento.compare(p.ColonnaDocumento, Qt::CaseInsensitive) == 0;
    const bool udm2DaPreparare = righeUDM2 && !udm2->Letta && udm2->Errore.isEmpty();
    // The negative-stock check's header, then its stock rows by this read
    // of the rows when they are the same rows; a failed read of the header
    // is the check's, told at its turn. Filled only once read whole.
    const bool negativitaDaLeggere =
        negativita && !negativita->Letta && negativita->Errore.isEmpty() &&
        negativita->Politica.Tabelle.Righe.compare(p.TabellaRighe, Qt::CaseInsensitive) == 0 &&
        negativita->Politica.Tabelle.ColonnaDocumento.compare(p.ColonnaDocumento, Qt::CaseInsensitive) == 0 &&
        negativita->Politica.Tabelle.ColonnaQuantita.compare(p.ColonnaQuantita, Qt::CaseInsensitive) == 0;
    // Both on the same header: one read of it and its line tells the
    // second unit's wish too.
    const bool unaTestata = udm2DaPreparare && negativitaDaLeggere &&
                            udm2->Tabelle.Testata.compare(negativita->Politica.Tabelle.Testata, Qt::CaseInsensitive) == 0;
    TNegativitaDocumento testataNegativa;
    bool conNegativita = false;
    bool udm2Chiesta = false, udm2Letta = false;
    auto leggiNegativita = [&](bool conUDM2) {
        try {
            conNegativita = leggiTestataNegativita(db, dm, *t.get(), negativita->Politica, id, testataNegativa,
                                                   conUDM2 ? &udm2Chiesta : nullptr);
            udm2Letta = conUDM2;
            if (!conNegativita) {
                negativita->Esito = std::move(testataNegativa);
                negativita->Letta = true;
            }
            return true;
        } catch (const std::exception& e) {
            negativita->Errore = testo(e);
            return false;
        }
    };
    // A failed read of both is read again for the negative stock alone, so
    // that a failure of the second unit's part stays the second unit's.
    if (unaTestata && !leggiNegativita(true)) {
        negativita->Errore.clear();
        testataNegativa = TNegativitaDocumento{};
        leggiNegativita(false);
    }
    if (udm2DaPreparare) {
        try {
            // Read by the negative-stock check's header above; else (that
            // read failed, or another header) on its own.
            if (udm2Letta) completaUDM2(db, dm, *t.get(), udm2Chiesta, *udm2);
            else preparaUDM2(db, dm, *t.get(), id, *udm2);
        } catch (const std::exception& e) {
            udm2->Errore = testo(e);
        }
    }
    const bool conUDM2 = righeUDM2 && udm2->Letta && udm2->DaLeggere();
    if (negativitaDaLeggere && !unaTestata) leggiNegativita(false);

    // One read of the rows for every check switched on. Without the linked
    // articles, each check's condition over all the rows, as one row.
    std::vector<bool> falliti(attivi.size(), false);
    auto segnati = [&] {
        for (size_t i = 0; i < attivi.size(); ++i)
            if (falliti[i]) problemi += QString::fromUtf8(attivi[i]->riga) + fine;
    };
    if (!collegati && !conUDM2 && !conNegativita) {
        QStringList massimi;
        for (const Controllo* c : attivi)
            massimi << QStringLiteral("MAX(IIF(%1, 1, 0))").arg(condizione(c->condizione, false));
        plat::Statement& st = tenuta(dm, db, *t.get(),
                                     QStringLiteral("SELECT ") + massimi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                         righe + QStringLiteral(" R WHERE R.") + documento + QStringLiteral(" = :ID"),
                                     {{QStringLiteral("ID"), id}});
        st.decodeRows = false;
        st.execQuery();
        for (size_t i = 0; i < attivi.size() && !st.eof(); ++i) falliti[i] = st.integerAt(int(i)) > 0;
        st.close();
        segnati();
        return problemi;
    }
    // With the linked articles: every row whose article names one must find
    // it in the document, at the same quantity. The rows joined to their
    // articles in the rows' order, each with its conditions (and, for the
    // second unit, its number and whether it lacks the unit): the rows by
    // article and extension (none taken as "0") with their quantities,
    // every row that some article of its code names a linked one of, then
    // each of these against the first (a statement per row would cost a
    // document's length squared). A row met again for another article of
    // its code counts once among the rows and the conditions.
    struct Quantita {
        bool nulla;
        double valore;
    };
    struct Collegata {
        QString voce, articolo, estensione;
        Quantita quantita;
    };
    std::map<std::pair<QString, QString>, std::vector<Quantita>> perArticolo;
    std::vector<Collegata> conCollegato;
    QSet<QByteArray> viste;
    auto estensione = [](const QString& e) { return e.isEmpty() ? QStringLiteral("0") : e; };
    auto voce = [&p](const QString& codice, const QString& estensione) {
        if (p.VociCodiceEstensione) return codice + QLatin1Char(' ') + estensione;
        const QString s = (codice + QLatin1Char(' ') + estensione).trimmed();
        return s.contains(QLatin1Char(' ')) ? QLatin1Char('"') + s + QLatin1Char('"') : s;
    };
    // The checks' conditions are told from each row's own columns (price,
    // VAT code, agent, commission, the article's code), as the engine would
    // tell them: it evaluates none per row. Columns of other types than
    // these conditions take (an archive of its own) are read again with the
    // engine telling each condition.
    auto colonneCondizioni = [&](bool inMemoria) {
        QString flag;
        if (inMemoria && !attivi.empty())
            flag = QStringLiteral(", R.PREZZOUNITARIO, R.CODIVA, R.AGENTE, R.PERCPROVVIGIONE, A.CODICE");
        else
            for (size_t i = 0; i < attivi.size(); ++i)
                flag += QStringLiteral(", IIF(%1, 1, 0)").arg(condizione(attivi[i]->condizione, true));
        return flag;
    };
    auto numeroCondizioni = [&](bool inMemoria) { return inMemoria && !attivi.empty() ? 5 : int(attivi.size()); };
    auto colonneUDM2 = [&] {
        return conUDM2 ? QStringLiteral(", R.NRIGA, IIF(A.") + checkedIdentifier(udm2->Colonna.toUpper()) +
                             QStringLiteral(" IS NOT NULL AND COALESCE(R.NOTE,'') NOT CONTAINING '<Q UDM2=', 1, 0)")
                       : QString();
    };
    // For the negative stock, each row's stock row at the warehouse and
    // opening (its key, its stock), its extension as stored and, with
    // classifications left out, whether its article's is one of them. The
    // rows in the order of the rows table's key, each document row's next
    // to each other (every article of its code by every stock row of it):
    // a document row met again after another's (a table whose key does not
    // tell its rows apart) reads the rows again without the stock, the
    // negative-stock check then reading on its own. False for that.
    enum class Lettura { Fatta, SenzaStock, CondizioniNelMotore };
    auto leggiRighe = [&](bool conStock, bool inMemoria) {
        falliti.assign(attivi.size(), false);
        perArticolo.clear();
        conCollegato.clear();
        viste.clear();
        if (conUDM2) {
            udm2->Mancante = false;
            udm2->Riga.clear();
            udm2->Articolo.clear();
        }
        ParametriSql parametri{{QStringLiteral("ID"), id}};
        const int colonnaUDM2 = 6 + numeroCondizioni(inMemoria);
        const int colonnaStock = colonnaUDM2 + (conUDM2 ? 2 : 0);
        QString colonne = colonneCondizioni(inMemoria) + colonneUDM2(), stock;
        bool classiEscluse = false;
        if (conStock) {
            const QString esclusioni = parametriNegativita(dm, negativita->Politica, QStringLiteral("A"), parametri);
            classiEscluse = !esclusioni.isEmpty();
            colonne += QStringLiteral(", CAST(C.RDB$DB_KEY AS VARCHAR(8) CHARACTER SET OCTETS), C.QUANTITAPRESENTE, "
                                      "R.ESTENSIONECODICE") +
                       (classiEscluse ? QStringLiteral(", IIF(TRUE") + esclusioni + QStringLiteral(", 1, 0)") : QString());
            stock = QStringLiteral(" LEFT JOIN PROGMAG C ON (C.CODICE = R.CODICEARTICOLO AND COALESCE(C.ESTENSIONE,'') = "
                                   "COALESCE(R.ESTENSIONECODICE,'') AND C.MAGAZZINO = :MAGAZZINO AND C.IDAPERTURA = :APERTURA)");
        }
        // Ordered on the key's columns, the engine reads the rows by it: no
        // sort.
        const QString unite = QStringLiteral("SELECT CAST(R.RDB$DB_KEY AS VARCHAR(8) CHARACTER SET OCTETS), R.CODICEARTICOLO, "
                                             "COALESCE(R.ESTENSIONECODICE,''), R.") +
                              quantita + QStringLiteral(", A.CODICEARTCOLL, A.ESTCODICEARTCOLL") + colonne +
                              QStringLiteral(" FROM ") + righe +
                              QStringLiteral(" R LEFT JOIN ANAMAG A ON (A.CODICE = R.CODICEARTICOLO AND "
                                             "COALESCE(A.ESTENSIONE,'') = COALESCE(R.ESTENSIONECODICE,''))") +
                              stock + QStringLiteral(" WHERE R.") + documento + QStringLiteral(" = :ID ORDER BY R.") +
                              documento + QStringLiteral(", R.NRIGA");
        plat::Statement& st = tenuta(dm, db, *t.get(), unite, parametri);
        st.decodeRows = false;
        auto testo = [&st](int i) { return QString::fromUtf8(st.textAt(i).data(), st.textAt(i).size()).trimmed(); };
        // The columns' types are known once it is prepared (kept so): a
        // statement the row's conditions cannot be told from is not run.
        if (inMemoria && !attivi.empty()) {
            st.prepare();
            if (!RigaLetta::TipiAmmessi(st, 1, 3, 6)) return Lettura::CondizioniNelMotore;
        }
        st.execQuery();
        std::optional<TotaliNegativita> totali;
        if (conStock) totali.emplace(st, 3, colonnaStock + 1);
        // The document row being read, its first stock row (or none) and
        // the stock rows of it counted.
        QByteArray riga, primoStock;
        bool primoStockNullo = false;
        std::vector<QByteArray> stockContati;
        for (; !st.eof(); st.next()) {
            const QString codice = testo(1), est = testo(2);
            const Quantita qa{st.isNullAt(3), st.numberAt(3)};
            const QByteArray chiave(st.textAt(0).data(), st.textAt(0).size());
            // With the stock rows, each article of the row's code comes
            // once for each of them: its first stock row stands for it.
            bool perArticoloDellaRiga = true;
            if (conStock) {
                const bool nullo = st.isNullAt(colonnaStock);
                const QByteArrayView k = st.textAt(colonnaStock);
                if (chiave != riga) {
                    if (viste.contains(chiave)) {
                        st.close();
                        return Lettura::SenzaStock;
                    }
                    riga = chiave;
                    primoStockNullo = nullo;
                    primoStock = nullo ? QByteArray() : QByteArray(k.data(), k.size());
                    stockContati.clear();
                }
                perArticoloDellaRiga = nullo == primoStockNullo && (nullo || k == QByteArrayView(primoStock));
                // A row of an article the warehouse holds stock of, counted
                // once for each stock row (for each of its articles when
                // classifications are left out and its article is not one).
                if (!nullo && !st.isNullAt(1)) {
                    bool conta = true;
                    if (classiEscluse) {
                        conta = st.integerAt(colonnaStock + 3) > 0;
                    } else {
                        for (const QByteArray& c : stockContati) conta = conta && QByteArrayView(c) != k;
                        if (conta) stockContati.emplace_back(k.data(), k.size());
                    }
                    if (conta)
                        totali->Aggiungi(st.textAt(1), st.isNullAt(colonnaStock + 2), st.textAt(colonnaStock + 2), qa.nulla,
                                         qa.valore, st.isNullAt(colonnaStock + 1), st.numberAt(colonnaStock + 1));
                }
            }
            if (!viste.contains(chiave)) {
                viste.insert(chiave);
                if (inMemoria && !attivi.empty()) {
                    const RigaLetta r(st, 1, 3, 6, p.PresenteSeDiversoDaZero);
                    for (size_t i = 0; i < attivi.size(); ++i) falliti[i] = falliti[i] || r.Vera(attivi[i]->inMemoria);
                } else {
                    for (size_t i = 0; i < attivi.size(); ++i) falliti[i] = falliti[i] || st.integerAt(int(i) + 6) > 0;
                }
                if (!codice.isEmpty()) perArticolo[{codice, estensione(est)}].push_back(qa);
            }
            if (!perArticoloDellaRiga) continue;
            if (conUDM2 && !udm2->Mancante && st.integerAt(colonnaUDM2 + 1) > 0) {
                // The row's number, code and extension as the second-unit check names them.
                udm2->Mancante = true;
                udm2->Riga = st.isNullAt(colonnaUDM2) ? QString() : QString::number(st.integerAt(colonnaUDM2));
                udm2->Articolo = QString::fromUtf8(st.textAt(1).data(), st.textAt(1).size()) + QLatin1Char(' ') +
                                 QString::fromUtf8(st.textAt(2).data(), st.textAt(2).size());
                while (udm2->Articolo.endsWith(QLatin1Char(' '))) udm2->Articolo.chop(1);
            }
            const QString collegato = collegati ? testo(4) : QString();
            if (!collegato.isEmpty()) conCollegato.push_back({voce(codice, est), collegato, estensione(testo(5)), qa});
        }
        st.close();
        if (conStock) {
            testataNegativa.Articoli = totali->Articoli();
            negativita->Esito = std::move(testataNegativa);
            negativita->Letta = true;
        }
        return Lettura::Fatta;
    };
    bool inMemoria = true, conStock = conNegativita;
    for (;;) {
        const Lettura l = leggiRighe(conStock, inMemoria);
        if (l == Lettura::Fatta) break;
        if (l == Lettura::SenzaStock) conStock = false;
        else inMemoria = false;
    }
    if (conUDM2) udm2->RigheLette = true;
    segnati();
    QStringList mancanti, diversi;
    static const std::vector<Quantita> nessuna;
    for (const Collegata& r : conCollegato) {
        const auto trovati = perArticolo.find({r.articolo, r.estensione});
        const std::vector<Quantita>& collegati = trovati == perArticolo.end() ? nessuna : trovati->second;
        const Quantita& qa = r.quantita;
        const int presenti = int(collegati.size());
        const int uguali = int(std::count_if(collegati.begin(), collegati.end(), [&qa](const Quantita& c) {
            return c.nulla == qa.nulla && (c.nulla || c.valore == qa.valore);
        }));
        if (presenti == 0)
            mancanti << r.voce;
        else if (p.VociCodiceEstensione)
            for (int k = uguali; k < presenti; ++k) diversi << r.voce;
        else if (uguali == 0)
            diversi << r.voce;
    }
    if (!mancanti.isEmpty())
        problemi += QStringLiteral("- Mancano gli articoli collegati a: ") + mancanti.join(QLatin1Char(',')) + fine;
    if (!diversi.isEmpty())
        problemi += QStringLiteral("- Differenza di quantità negli articoli collegati a: ") + diversi.join(QLatin1Char(',')) + fine;
    return problemi;
}

bool ConfermaProblemiTesto(const QString& problemi, const QString& fineRiga)
{
    return plat::messageDlg(QStringLiteral("Attenzione. Il testo non supera i controlli di validità:") + fineRiga + problemi +
                                fineRiga + QStringLiteral("Procedere lo stesso?"),
                            plat::MsgType::Warning, plat::mbYes | plat::mbNo) == plat::mrYes;
}

// ---------------------------------------------------------------- VAT codes, quantities, prices and amounts

bool ControlloCodIvaDocumento(plat::Database& db, const TPoliticaControlliTesto& p, qint64 id)
{
    TransazioneLettura t(&db);
    plat::Query q(&db, t.get());
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COUNT(*) FROM ") + checkedIdentifier(p.TabellaRighe) + QStringLiteral(" R WHERE R.") +
                          checkedIdentifier(p.ColonnaDocumento) +
                          QStringLiteral(" = :ID AND COALESCE(R.IMPORTO,0) <> 0 AND COALESCE(R.CODIVA,0) = 0"),
                      {{QStringLiteral("ID"), id}});
    q.open();
    return q.field(0)->asInteger() == 0;
}

bool ControlloQtaPrezzoImportoDocumento(plat::Database& db, TDataModuleLert& dm, const TPoliticaControlliTesto& p,
                                        qint64 id)
{
    QStringList condizioni{QStringLiteral("R.NRIGA IS NULL")};
    const struct {
        const char* impostazione;
        QString colonna;
    } valori[] = {{"ControlloQuantita", checkedIdentifier(p.ColonnaQuantita)},
                  {"ControlloPrezzo", QStringLiteral("PREZZOUNITARIO")},
                  {"ControlloImporto", QStringLiteral("IMPORTO")}};
    for (const auto& v : valori)
        if (acceso(dm.ValoreTabX(QString::fromLatin1(v.impostazione), false)))
            condizioni << QStringLiteral("COALESCE(R.%1,0) = 0").arg(v.colonna);
    TransazioneLettura t(&db);
    plat::Query q(&db, t.get());
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COUNT(*) FROM ") + checkedIdentifier(p.TabellaRighe) + QStringLiteral(" R WHERE R.") +
                          checkedIdentifier(p.ColonnaDocumento) +
                          QStringLiteral(" = :ID AND COALESCE(R.CODICEARTICOLO,'') <> '' AND (") +
                          condizioni.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                      {{QStringLiteral("ID"), id}});
    q.open();
    return q.field(0)->asInteger() == 0;
}

} // namespace warf
