#include "printing/labels/CodaStEtic.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

struct ColonnaCoda {
    const char* nome;
    plat::FieldType tipo;
    int larghezza;
    const char* sql;
};

// The queue's columns in their order, as the memory table holds them.
const std::vector<ColonnaCoda>& Colonne()
{
    using T = plat::FieldType;
    static const std::vector<ColonnaCoda> c = {
        {"ID", T::Integer, 0, "INTEGER NOT NULL"},
        {"CODICE", T::Text, 20, "VARCHAR(20)"},
        {"CODICE2", T::Text, 20, "VARCHAR(20)"},
        {"CODICE3", T::Text, 20, "VARCHAR(20)"},
        {"ESTENSIONE", T::Text, 3, "VARCHAR(3)"},
        {"QUANTITA", T::Integer, 0, "INTEGER"},
        {"DESCRIZIONE1", T::Text, 50, "VARCHAR(50)"},
        {"DESCRIZIONE2", T::Text, 50, "VARCHAR(50)"},
        {"CLASSIFICAZIONE1", T::Text, 10, "VARCHAR(10)"},
        {"CODICEPRECEDENTE", T::Text, 20, "VARCHAR(20)"},
        {"PREZZOVENDITA", T::Double, 0, "DECIMAL(15,4)"},
        {"PREZZOVENDITAIVATO", T::Double, 0, "DECIMAL(15,4)"},
        {"ALIQUOTA", T::Double, 0, "DECIMAL(15,4)"},
        {"DESCRCLASS1", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS2", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS3", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS4", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS5", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS6", T::Text, 50, "VARCHAR(50)"},
        {"UBICAZIONE", T::Text, 12, "VARCHAR(12)"},
        {"CLIENTE_DESCR_SINTETICA", T::Text, 20, "VARCHAR(20)"},
        {"FORNITORE_DESCR_SINTETICA", T::Text, 20, "VARCHAR(20)"},
        {"INFO7", T::Text, 30, "VARCHAR(30)"},
        {"RIF_ORD_CLI", T::Text, 20, "VARCHAR(20)"},
        {"QFC", T::Text, 30, "VARCHAR(30)"},
        {"LOTTO", T::Text, 30, "VARCHAR(30)"},
        {"DATACONSEGNA", T::Date, 0, "DATE"},
    };
    return c;
}

QString ElencoColonne(const QString& prefisso)
{
    QStringList l;
    for (const ColonnaCoda& c : Colonne()) l << prefisso + QString::fromLatin1(c.nome);
    return l.join(QStringLiteral(", "));
}

// An empty text is stored as NULL; a typed quote as "´".
QVariant TestoDocumento(const QString& t)
{
    const QString v = t.trimmed();
    if (v.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return QString(v).replace(QLatin1Char('\''), QChar(0x00B4));
}

QVariant DataConsegna(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// The articles queued by a batch are read this many at a time: the engine
// ORs one index look-up per value into a nest that grows with the list, so
// that short lists read a note's 1,500 articles a fifth faster than lists
// of 64.
constexpr int kArticoliPerLettura = 16;
// Articles whose IDs lie close together (added to the register together,
// as a supplier's list is) are read instead by the range of their IDs, up
// to this many at a time: one index scan in place of a look-up per value.
// A range is read where at least one ID of two in it is queued, so that
// reading the others in vain costs less than the look-ups would.
constexpr int kArticoliPerIntervallo = 512;

// The articles' data as queue rows read it: ID, then CODICE to INFO7 without
// the quantity, the price and the document data; in place of the six
// classification descriptions the article's six classifications, whose
// descriptions are read apart, once per value (TestoDescrizioneClasse).
// The articles of the list :ID0 ... or, `intervallo`, those of :DA to :A.
QString TestoLetturaArticoli(bool intervallo)
{
    QStringList segni;
    for (int i = 0; i < kArticoliPerLettura; ++i) segni << QStringLiteral(":ID%1").arg(i);
    const QString dove = intervallo ? QStringLiteral("A.ID BETWEEN :DA AND :A")
                                    : QStringLiteral("A.ID IN (") + segni.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral(
               "SELECT A.ID, A.CODICE, A.CODICE2, A.CODICE3, A.ESTENSIONE, A.DESCRIZIONE1, A.DESCRIZIONE2, A.CLASSIFICAZIONE1, "
               "A.CODICEPRECEDENTE, COALESCE(A.PREZZOVENDITA, 0), COALESCE(I.ALIQUOTA, 0), "
               "A.CLASSIFICAZIONE1, A.CLASSIFICAZIONE2, A.CLASSIFICAZIONE3, A.CLASSIFICAZIONE4, A.CLASSIFICAZIONE5, "
               "A.CLASSIFICAZIONE6, "
               "(SELECT FIRST 1 P.UBICAZIONE FROM PROGMAG P WHERE P.MAGAZZINO = :MAGAZZINO AND P.IDAPERTURA = :APERTURA "
               "AND P.CODICE = A.CODICE AND COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '')), A2.INFO7 "
               "FROM ANAMAG A LEFT JOIN CODIVA I ON A.CODIVA = I.CODICE "
               "LEFT JOIN ANAMAG2 A2 ON A2.ID = A.ID WHERE ") +
           dove;
}

// The queued IDs split as they are read: runs of close IDs (at least a
// list's worth, at most kArticoliPerIntervallo, none spanning more than
// twice its IDs) read by their range, the others by lists.
struct LettureArticoli {
    std::vector<std::pair<int, int>> intervalli;
    std::vector<int> elenco;
};
LettureArticoli DividiLetture(std::vector<int> id)
{
    std::sort(id.begin(), id.end());
    id.erase(std::unique(id.begin(), id.end()), id.end());
    LettureArticoli l;
    for (size_t i = 0; i < id.size();) {
        size_t j = i + 1;
        while (j < id.size() && j - i < size_t(kArticoliPerIntervallo) &&
               qint64(id[j]) - id[i] + 1 <= 2 * qint64(j - i + 1))
            ++j;
        if (j - i >= size_t(kArticoliPerLettura)) {
            l.intervalli.emplace_back(id[i], id[j - 1]);
        } else {
            l.elenco.insert(l.elenco.end(), id.begin() + qsizetype(i), id.begin() + qsizetype(j));
        }
        i = j;
    }
    return l;
}

// One statement per queued article: its count raised when the user's queue
// holds it, else its row written whole. The values are bound under the
// columns' names.
QString TestoScrittura()
{
    QStringList segni;
    for (const ColonnaCoda& c : Colonne()) segni << QLatin1Char(':') + QString::fromLatin1(c.nome);
    return QStringLiteral("MERGE INTO CODASTETIC T USING RDB$DATABASE ON T.UTENTE = :UTENTE AND T.ID = :ID "
                          "WHEN MATCHED THEN UPDATE SET QUANTITA = COALESCE(T.QUANTITA, 0) + :QUANTITA "
                          "WHEN NOT MATCHED THEN INSERT (UTENTE, ") +
           ElencoColonne(QString()) + QStringLiteral(") VALUES (:UTENTE, ") + segni.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString Testo(const plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString(); }

// The end of a change on the queue's transaction `tr`, started for it:
// `prima` (the caller's last word) then one commit, which keeps no context;
// what fails before or in it ends the transaction rolled back, before the
// change's write scope goes (which would otherwise roll back retaining,
// leaving a transaction open), and is raised again.
void Conferma(plat::Transaction& tr, const std::function<void()>& prima)
{
    try {
        if (prima) prima();
        tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

// Ends `tr` rolled back when a change stops before its commit.
struct FineModifica {
    plat::Transaction& tr;
    ~FineModifica()
    {
        if (tr.inTransaction()) tr.forceEnd();
    }
};

} // namespace

QString TestoDescrizioneClasse(int livello)
{
    return QStringLiteral("SELECT FIRST 1 COALESCE(DESCRIZIONE1, DESCRIZIONE) FROM CLASSIFICAZIONE%1 WHERE DESCRIZIONE = :VALORE")
        .arg(livello);
}

void DichiaraSchemaCodaStEtic(Schema& s)
{
    std::vector<ColumnDecl> c = {ColumnDecl{QStringLiteral("UTENTE"), QStringLiteral("VARCHAR(10)"), true, QString()}};
    for (const ColonnaCoda& k : Colonne()) {
        const QString tipo = QString::fromLatin1(k.sql).remove(QStringLiteral(" NOT NULL"));
        c.push_back(ColumnDecl{QString::fromLatin1(k.nome), tipo, QString::fromLatin1(k.sql).endsWith(QStringLiteral("NOT NULL")),
                               QString()});
    }
    s.addColumns(QStringLiteral("CODASTETIC"), c);
    ChiavePrimaria(s, QStringLiteral("CODASTETIC"), {QStringLiteral("UTENTE"), QStringLiteral("ID")});
}

double PrezzoDaFascia(plat::Database* db, plat::Transaction* tr, const QString& fascia, const QString& codice,
                      const QString& estensione)
{
    bool ok = false;
    const int banda = fascia.trimmed().toInt(&ok);
    if (!ok) return 0;
    tr->startIfNeeded();
    plat::Statement st(db, tr);
    st.setSql(QStringLiteral("SELECT PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, :ESTENSIONE, 1, :DATA)"));
    st.setParam(QStringLiteral("FASCIA"), banda);
    st.setParam(QStringLiteral("ARTICOLO"), codice);
    st.setParam(QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QStringLiteral("0") : estensione);
    st.setParam(QStringLiteral("DATA"), QDate::currentDate());
    st.execQuery();
    if (st.eof() || st.field(0).isNull()) return 0;
    const double p = st.field(0).asFloat();
    return p > 0 ? p : 0;
}

int QuantitaEtichette(double quantita) { return int(ArrotondaMetaPari(0, quantita)); }

double TCodaStEtic::PrezzoIvato(double prezzo, double aliquota) { return Arrotonda(2, prezzo + aliquota * prezzo / 100); }

TCodaStEtic::TCodaStEtic(plat::Database* db, int utente)
    : db_(db), tr_(std::make_unique<plat::Transaction>(db)), utente_(utente)
{
    tr_->params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    for (const ColonnaCoda& c : Colonne()) TabMemArt.addField(QString::fromLatin1(c.nome), c.tipo, c.larghezza);
}

TCodaStEtic::~TCodaStEtic() = default;

bool TCodaStEtic::trovaInMemoria(int id)
{
    return TabMemArt.active() && TabMemArt.locate(QStringLiteral("ID"), id);
}

void TCodaStEtic::Carica()
{
    std::vector<plat::Dataset::Row> righe;
    // What is committed now: the read-only read-committed transaction of
    // the attachment, which starts nothing.
    plat::Statement st(db_, &db_->readTransaction());
    st.setSql(QStringLiteral("SELECT ") + ElencoColonne(QString()) + QStringLiteral(" FROM CODASTETIC WHERE UTENTE = :UTENTE"));
    st.setParam(QStringLiteral("UTENTE"), QString::number(utente_));
    st.execQuery();
    const int colonne = int(Colonne().size());
    for (; !st.eof(); st.next()) {
        plat::Dataset::Row r;
        r.reserve(size_t(colonne));
        for (int i = 0; i < colonne; ++i) r.push_back(st.field(i).v);
        righe.push_back(std::move(r));
    }
    TabMemArt.close();
    TabMemArt.open();
    TabMemArt.disableControls();
    TabMemArt.appendRows(std::move(righe));
    TabMemArt.first();
    TabMemArt.enableControls();
}

void TCodaStEtic::Accoda(int id, double quantita, const DatiDocumentoCoda& doc)
{
    note_.push_back({id, QuantitaEtichette(quantita), doc});
    if (lotto_ > 0) return;
    std::vector<Nota> nota;
    nota.swap(note_);
    const std::vector<RigaNonAccodata> rifiutate = scrivi(std::move(nota), false);
    if (!rifiutate.empty()) std::rethrow_exception(rifiutate.front().errore);
}

std::vector<TCodaStEtic::RigaNonAccodata> TCodaStEtic::ChiudiLotto()
{
    if (lotto_ == 0 || --lotto_ > 0) return {};
    std::vector<Nota> note;
    note.swap(note_);
    return scrivi(std::move(note), sostituisce_);
}

std::vector<TCodaStEtic::RigaNonAccodata> TCodaStEtic::scrivi(std::vector<Nota> note, bool sostituisce)
{
    // One row per article: the counts of its notes summed, the first
    // note's document data.
    std::vector<Nota> righe;
    {
        QHash<int, size_t> dove;
        for (Nota& n : note) {
            const auto it = dove.constFind(n.id);
            if (it != dove.constEnd()) {
                righe[*it].etichette += n.etichette;
                continue;
            }
            dove.insert(n.id, righe.size());
            righe.push_back(std::move(n));
        }
    }
    std::vector<RigaNonAccodata> rifiutate;
    if (righe.empty() && !sostituisce) return rifiutate;

    // The articles, a few dozen per read: ID to INFO7 as read, on the
    // change's transaction (one start for the reads and the writes).
    tr_->start();
    FineModifica fine{*tr_};
    QHash<int, std::vector<QVariant>> articoli;
    const int colonneLette = 19;
    std::vector<int> ids;
    ids.reserve(righe.size());
    for (const Nota& n : righe) ids.push_back(n.id);
    const LettureArticoli letture = DividiLetture(std::move(ids));
    // A statement's rows: the queued articles among them.
    const auto leggi = [&](std::unique_ptr<plat::Statement>& st, bool intervallo, const std::function<void(plat::Statement&)>& valori) {
        if (!st) {
            st = std::make_unique<plat::Statement>(db_, tr_.get());
            st->setSql(TestoLetturaArticoli(intervallo));
        }
        plat::Statement& art = *st;
        art.close();
        art.setParam(QStringLiteral("MAGAZZINO"), Magazzino);
        art.setParam(QStringLiteral("APERTURA"), IDApertura);
        valori(art);
        for (art.execQuery(); !art.eof(); art.next()) {
            std::vector<QVariant> v;
            v.reserve(colonneLette);
            for (int c = 0; c < colonneLette; ++c) v.push_back(art.field(c).v);
            articoli.insert(art.field(0).asInteger(), std::move(v));
        }
        art.close();
    };
    for (const auto& [da, a] : letture.intervalli)
        leggi(leggiIntervallo_, true, [&, da = da, a = a](plat::Statement& art) {
            art.setParam(QStringLiteral("DA"), da);
            art.setParam(QStringLiteral("A"), a);
        });
    const std::vector<int>& elenco = letture.elenco;
    for (size_t inizio = 0; inizio < elenco.size(); inizio += kArticoliPerLettura)
        leggi(leggi_, false, [&](plat::Statement& art) {
            for (int i = 0; i < kArticoliPerLettura; ++i)
                art.setParam(QStringLiteral("ID%1").arg(i), elenco[std::min(inizio + size_t(i), elenco.size() - 1)]);
        });
    const auto testo = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    const auto numero = [](const QVariant& v) { return plat::Value{v, plat::FieldType::Double}.asFloat(); };
    // The classifications' descriptions: the articles of a note share a
    // few values, each read once per level.
    std::array<QHash<QString, QString>, 6> descrizioni;
    const auto descrizioneClasse = [&](int livello, const QVariant& valore) -> QString {
        if (valore.isNull()) return QString();
        const QString v = valore.toString();
        QHash<QString, QString>& note = descrizioni[size_t(livello - 1)];
        const auto it = note.constFind(v);
        if (it != note.constEnd()) return *it;
        std::unique_ptr<plat::Statement>& st = classi_[size_t(livello - 1)];
        if (!st) {
            st = std::make_unique<plat::Statement>(db_, tr_.get());
            st->setSql(TestoDescrizioneClasse(livello));
        }
        st->close();
        st->setParam(QStringLiteral("VALORE"), v);
        st->execQuery();
        const QString d = st->eof() ? QString() : Testo(*st, 0);
        st->close();
        note.insert(v, d);
        return d;
    };

    // Each row's values in the queue's column order, its price rounded as
    // the label shows it in memory.
    struct Scritta {
        int id, etichette;
        std::vector<QVariant> valori;
    };
    std::vector<Scritta> scritte;
    scritte.reserve(righe.size());
    for (const Nota& n : righe) {
        const auto it = articoli.constFind(n.id);
        if (it == articoli.constEnd()) {
            const QString t = QStringLiteral("Articolo %1 non trovato in anagrafica").arg(n.id);
            rifiutate.push_back({n.id, QString(), t, std::make_exception_ptr(std::runtime_error(t.toStdString()))});
            continue;
        }
        const std::vector<QVariant>& a = *it;
        const QString codice = testo(a[1]), estensione = testo(a[4]);
        const double aliquota = numero(a[10]);
        QString cliente, fornitore;
        if (UnitaLavoro) {
            plat::Statement s(db_, tr_.get());
            s.setSql(QStringLiteral("SELECT FIRST 1 C.DESCRIZIONESINTETICA FROM ANAMAG A JOIN CLIENTI C ON A.CLIENTE = C.CODICE "
                                    "WHERE A.TIPOARTICOLO = 'S' AND A.CODICEPRECEDENTE = :CODICE "
                                    "AND COALESCE(A.ESTCODICEPRECEDENTE, '') = :EST ORDER BY A.CODICE"));
            s.setParam(QStringLiteral("CODICE"), codice);
            s.setParam(QStringLiteral("EST"), estensione);
            s.execQuery();
            if (!s.eof()) cliente = Testo(s, 0);
            s.close();
            s.setSql(QStringLiteral("SELECT FIRST 1 F.DESCRIZIONESINTETICA FROM ANAMAG A JOIN FORNITO F ON A.FORNITORE = F.CODICE "
                                    "WHERE A.CODICE = :CODICE AND COALESCE(A.ESTENSIONE, '') = :EST"));
            s.setParam(QStringLiteral("CODICE"), codice);
            s.setParam(QStringLiteral("EST"), estensione);
            s.execQuery();
            if (!s.eof()) fornitore = Testo(s, 0);
        }
        const double prezzo = PrezzoFascia ? PrezzoFascia(codice, estensione) : numero(a[9]);
        std::vector<QVariant> v = {n.id, codice, testo(a[2]), testo(a[3]), estensione, n.etichette, testo(a[5]),
                                   testo(a[6]), testo(a[7]), testo(a[8]), prezzo, PrezzoIvato(prezzo, aliquota), aliquota};
        for (int i = 1; i <= 6; ++i) v.push_back(descrizioneClasse(i, a[size_t(10 + i)]));  // DESCRCLASS1..6
        v.push_back(testo(a[17]));  // UBICAZIONE
        v.insert(v.end(), {cliente, fornitore, testo(a[18]), TestoDocumento(n.doc.RifOrdCli), TestoDocumento(n.doc.QFC),
                           TestoDocumento(n.doc.Lotto), DataConsegna(n.doc.DataConsegna)});
        scritte.push_back({n.id, n.etichette, std::move(v)});
    }

    // The writes: a failed statement is saved in "Errore.sql" and undone by
    // the engine alone, the others stay; one commit keeps them, and when it
    // fails all of them are rolled back.
    std::vector<Scritta*> fatte;
    {
        TAmbitoScrittura ambito(*db_, *tr_);
        FineModifica fineScritture{*tr_};
        if (sostituisce)
            ambito.Esegui(QStringLiteral("DELETE FROM CODASTETIC WHERE UTENTE = :UTENTE"),
                          {{QStringLiteral("UTENTE"), QString::number(utente_)}});
        // Within the replacing batch the user has no stored row left: each
        // article's row is inserted.
        std::unique_ptr<plat::Statement>& istruzione = sostituisce ? inserisci_ : scrivi_;
        if (!istruzione) istruzione = std::make_unique<plat::Statement>(db_, tr_.get());
        ParametriSql parametri{{QStringLiteral("UTENTE"), QString::number(utente_)}};
        QStringList nomi{QStringLiteral("UTENTE")};
        for (const ColonnaCoda& c : Colonne()) {
            parametri.emplace_back(QString::fromLatin1(c.nome), QVariant());
            nomi << QString::fromLatin1(c.nome);
        }
        static const QString aggiornaOInserisce = TestoScrittura();
        static const QString inserisce = TestoInserimento(QStringLiteral("CODASTETIC"), nomi);
        const QString& sql = sostituisce ? inserisce : aggiornaOInserisce;
        for (Scritta& s : scritte) {
            for (size_t i = 0; i < s.valori.size(); ++i) parametri[i + 1].second = s.valori[i];
            try {
                ambito.Esegui(*istruzione, sql, parametri);
                fatte.push_back(&s);
            } catch (const ErroreScrittura& e) {
                rifiutate.push_back({s.id, s.valori[1].toString(), e.testo(), std::current_exception()});
            }
        }
        Conferma(*tr_, PrimaDellaConferma);
    }

    // Stored: now the memory view.
    if (!TabMemArt.active()) TabMemArt.open();
    if (sostituisce) TabMemArt.emptyTable();
    QHash<int, int> inMemoria;
    const int colId = TabMemArt.fieldIndex(QStringLiteral("ID"));
    for (int r = 0; r < TabMemArt.recordCount(); ++r) inMemoria.insert(TabMemArt.rowValue(r, colId).toInt(), r);
    std::vector<plat::Dataset::Row> nuove;
    int ultima = -1;
    for (Scritta* s : fatte) {
        const auto it = inMemoria.constFind(s->id);
        if (it == inMemoria.constEnd()) {
            // Written: its values go to the memory row, not copied.
            plat::Dataset::Row riga(std::move(s->valori));
            riga[10] = Arrotonda(2, numero(riga[10]));
            nuove.push_back(std::move(riga));
            ultima = TabMemArt.recordCount() + int(nuove.size()) - 1;
            continue;
        }
        TabMemArt.moveTo(*it);
        TabMemArt.edit();
        plat::Field& q = TabMemArt.fieldByName(QStringLiteral("QUANTITA"));
        q.setValue(q.asInteger() + s->etichette);
        TabMemArt.post();
        ultima = *it;
    }
    if (!nuove.empty()) TabMemArt.appendRows(std::move(nuove));
    if (ultima >= 0) TabMemArt.moveTo(ultima);
    return rifiutate;
}

void TCodaStEtic::Azzera()
{
    {
        TAmbitoScrittura ambito(*db_, *tr_);
        FineModifica fine{*tr_};
        ambito.Esegui(QStringLiteral("DELETE FROM CODASTETIC WHERE UTENTE = :UTENTE"),
                      {{QStringLiteral("UTENTE"), QString::number(utente_)}});
        Conferma(*tr_, PrimaDellaConferma);
    }
    if (TabMemArt.active()) TabMemArt.emptyTable();
}

void TCodaStEtic::ImpostaQuantita(int id, int quantita)
{
    {
        TAmbitoScrittura ambito(*db_, *tr_);
        FineModifica fine{*tr_};
        ambito.Esegui(QStringLiteral("UPDATE CODASTETIC SET QUANTITA = :QUANTITA WHERE UTENTE = :UTENTE AND ID = :ID"),
                      {{QStringLiteral("QUANTITA"), quantita},
                       {QStringLiteral("UTENTE"), QString::number(utente_)},
                       {QStringLiteral("ID"), id}});
        Conferma(*tr_, PrimaDellaConferma);
    }
    if (trovaInMemoria(id)) {
        TabMemArt.edit();
        TabMemArt.fieldByName(QStringLiteral("QUANTITA")).setValue(quantita);
        TabMemArt.post();
    }
}

void TCodaStEtic::Riprezza(const std::function<bool()>& passo)
{
    struct Nuovo {
        int riga;
        double prezzo, ivato, aliquota;
    };
    std::vector<Nuovo> nuovi;
    {
        tr_->start();
        FineModifica fine{*tr_};
        plat::Statement leggi(db_, tr_.get()), scrivi(db_, tr_.get());
        leggi.setSql(QStringLiteral("SELECT COALESCE(A.PREZZOVENDITA, 0), COALESCE(I.ALIQUOTA, 0) FROM ANAMAG A "
                                    "LEFT JOIN CODIVA I ON A.CODIVA = I.CODICE WHERE A.ID = :ID"));
        scrivi.setSql(QStringLiteral("UPDATE CODASTETIC SET PREZZOVENDITA = :PREZZO, PREZZOVENDITAIVATO = :IVATO, "
                                     "ALIQUOTA = :ALIQUOTA WHERE UTENTE = :UTENTE AND ID = :ID"));
        for (int r = 0; r < TabMemArt.recordCount(); ++r) {
            if (passo && !passo()) throw std::runtime_error("Aggiornamento annullato dall'utente");
            const int id = TabMemArt.rowValue(r, TabMemArt.fieldIndex(QStringLiteral("ID"))).toInt();
            leggi.setParam(QStringLiteral("ID"), id);
            leggi.execQuery();
            if (leggi.eof()) {
                leggi.close();
                continue;
            }
            double prezzo = leggi.field(0).asFloat();
            const double aliquota = leggi.field(1).asFloat();
            leggi.close();
            if (PrezzoFascia)
                prezzo = PrezzoFascia(TabMemArt.rowValue(r, TabMemArt.fieldIndex(QStringLiteral("CODICE"))).toString(),
                                      TabMemArt.rowValue(r, TabMemArt.fieldIndex(QStringLiteral("ESTENSIONE"))).toString());
            const double ivato = PrezzoIvato(prezzo, aliquota);
            scrivi.setParam(QStringLiteral("PREZZO"), prezzo);
            scrivi.setParam(QStringLiteral("IVATO"), ivato);
            scrivi.setParam(QStringLiteral("ALIQUOTA"), aliquota);
            scrivi.setParam(QStringLiteral("UTENTE"), QString::number(utente_));
            scrivi.setParam(QStringLiteral("ID"), id);
            scrivi.execute();
            nuovi.push_back({r, prezzo, ivato, aliquota});
        }
        leggi.close();
        Conferma(*tr_, PrimaDellaConferma);
    }
    const int corrente = TabMemArt.recNo();
    for (const Nuovo& n : nuovi) {
        TabMemArt.moveTo(n.riga);
        TabMemArt.edit();
        TabMemArt.fieldByName(QStringLiteral("PREZZOVENDITA")).setValue(n.prezzo);
        TabMemArt.fieldByName(QStringLiteral("PREZZOVENDITAIVATO")).setValue(n.ivato);
        TabMemArt.fieldByName(QStringLiteral("ALIQUOTA")).setValue(n.aliquota);
        TabMemArt.post();
    }
    if (corrente >= 0 && corrente < TabMemArt.recordCount()) TabMemArt.moveTo(corrente);
}

} // namespace warf
