/*
 * Realigns the serials of one article size and holds the window that starts the run. Data flows
 * one way: the outgoing notes are the source and are not written, order rows copy their serials by
 * position, portal rows copy the order rows, and the register is then set from the notes. Note,
 * order and portal rows are read into maps first, which serve the refusal checks, the pairing and
 * the register pass alike. The click handler takes a fresh snapshot before the run, and the log
 * comes back through the caller's list even when an exception ends it.
 */
#include "custom/serials/SistemazioneBarCodeForm.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>
#include <map>

#include "documents/core/seriali/SessioniPortale.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The serials of the article size in the expression `x`.
QString dellaTaglia(const QString& x)
{
    // SQL positions count from 1: in ABCD12345678X042 the model is 1234, the variant 5678 and the
    // size 042. One arg() call fills all three %1, and the caller must pass the three named
    // parameters. A null serial meets none of the conditions, so its row drops out of the query.
    return QStringLiteral("SUBSTRING(%1 FROM 5 FOR 4) = :MODELLO AND SUBSTRING(%1 FROM 9 FOR 4) = :VARIANTE AND "
                          "SUBSTRING(%1 FROM 14 FOR 3) = :TAGLIA")
        .arg(x);
}


// Every row of `sql` handed to `riga` as it is fetched, no values made (the
// run reads tens of thousands): `riga` reads the statement's accessors.
void Scorri(plat::Statement& s, const QString& sql, const ParametriSql& parametri, const std::function<void()>& riga)
{
    ImpostaIstruzione(s, sql, parametri);
    s.decodeRows = false;
    // The statement is used again afterwards, also by LeggiRighe, so it is left closed and with
    // row decoding back on whether the pass ends normally or by an exception from the query or
    // from `riga`.
    try {
        for (s.execQuery(); !s.eof(); s.next()) riga();
    } catch (...) {
        s.close();
        s.decodeRows = true;
        throw;
    }
    s.close();
    s.decodeRows = true;
}
QString testo(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }
// The bytes are read as UTF-8. A null column gives a null QString, which compares equal to an
// empty one.
QString testoAt(const plat::Statement& s, int i) { return s.isNullAt(i) ? QString() : QString::fromUtf8(s.textAt(i)); }
// Null stays a null QVariant instead of turning into 0: the register pass has to tell a PRESENTE
// that is null from one that is 0.
QVariant interoAt(const plat::Statement& s, int i) { return s.isNullAt(i) ? QVariant() : QVariant(s.integerAt(i)); }
// A date column read as the number yyyymmdd.
QString comeNumero(const QString& data)
{
    // 29 December 2026 becomes 2026 * 10000 + 12 * 100 + 29 = 20261229. A null date gives a null
    // number, so the reader tests for null before calling daNumero.
    return QStringLiteral("(EXTRACT(YEAR FROM %1) * 10000 + EXTRACT(MONTH FROM %1) * 100 + EXTRACT(DAY FROM %1))").arg(data);
}
// The inverse of comeNumero: 20261229 / 10000 is 2026, 20261229 / 100 % 100 is 12 and 20261229 %
// 100 is 29.
QDate daNumero(qint64 n) { return QDate(int(n / 10000), int(n / 100 % 100), int(n % 100)); }

// A serial-bearing row of an order, a note or a portal session.
struct Riga {
    QVariant chiave;  // NRIGA, or IDINSERIMENTO for a portal row
    QString seriale;
};

// The order named by the note's first row: the fifth word its number, the
// seventh its date (day/month/year), the words as written between blanks.
bool riferimentoOrdine(const QString& descrizione, QString& numero, QDate& data)
{
    // The split keeps empty parts, so a doubled blank counts as a word and shifts those after it.
    // In "a b c d 7 del 29/12/2026" index 4 is 7 and index 6 is the date.
    const QStringList parole = descrizione.split(QLatin1Char(' '));
    if (parole.size() < 7 || parole[4].isEmpty() || parole[6].isEmpty()) return false;
    numero = parole[4];
    data = QDate::fromString(parole[6], QStringLiteral("dd/MM/yyyy"));
    // The second format takes days and months written without a leading zero, such as 5/1/2026. On
    // a false return `numero` may already be set, so the caller uses neither output then.
    if (!data.isValid()) data = QDate::fromString(parole[6], QStringLiteral("d/M/yyyy"));
    return data.isValid();
}

} // namespace

void SistemaBarcode(plat::Database& db, plat::Transaction& tr, const QString& modello, const QString& variante,
                    const QString& taglia, const QDate& oggi, QStringList& log)
{
    const ParametriSql taglie{{QStringLiteral("MODELLO"), modello},
                              {QStringLiteral("VARIANTE"), variante},
                              {QStringLiteral("TAGLIA"), taglia}};
    // Takes its argument by value, so the size's three parameters are added to a copy and `taglie`
    // itself stays as it is for the next query.
    auto con = [&taglie](ParametriSql altri) {
        altri.insert(altri.begin(), taglie.begin(), taglie.end());
        return altri;
    };
    // Today is the half-open range from midnight to the next midnight, so an order stamped
    // 23:59:59 still belongs to it and one stamped 00:00 tomorrow does not.
    const ParametriSql giorno{{QStringLiteral("OGGI"), oggi.startOfDay()}, {QStringLiteral("DOMANI"), oggi.addDays(1).startOfDay()}};
    // Every write of the run goes through this scope, and Conferma at the very end makes them
    // final. The refusals below all return before the first write.
    TAmbitoScrittura ambito(db, tr);
    plat::Statement s(&db, &tr);

    // The rows of the size, each table read once, each list in its row
    // order: the checks count them, the pairing walks them.
    std::map<qint64, std::vector<Riga>> righeNota, righeOrdine, righePortale;
    // Note ID to the description of its row 1, the text that riferimentoOrdine takes the order
    // from.
    std::map<qint64, QString> primaRigaNota;
    std::map<std::pair<QDate, QString>, std::pair<qint64, QString>> ordini;  // date and number: ID and RIFIDWEB
    qint64 portaleSospeso = 0, autorizzati = 0, ordiniSospesi = 0, noteSospese = 0;
    Scorri(s,
           QStringLiteral("SELECT P.IDSESSIONE, P.IDINSERIMENTO, P.CODICEBARCODE, P.STATUS, O.STATUS, "
                          "IIF(O.DATAORAORDINE >= :OGGI AND O.DATAORAORDINE < :DOMANI, 1, 0) FROM P_STOINSCAR P "
                          "LEFT JOIN P_ORDINI O ON O.IDSESSIONE = P.IDSESSIONE WHERE ") +
               dellaTaglia(QStringLiteral("P.CODICEBARCODE")) + QStringLiteral(" ORDER BY P.IDSESSIONE, P.IDINSERIMENTO"),
           con(giorno), [&] {
               // Each portal row enters the pairing list whatever its status; only the two
               // counters below are limited to rows with status 1.
               righePortale[s.integerAt(0)].push_back({interoAt(s, 1), testoAt(s, 2)});
               if (s.isNullAt(3) || s.integerAt(3) != 1) return;
               // The left join leaves this null when the session has no order, and such a row then
               // counts neither as pending nor as authorised. A PARCHEGGIATO order blocks the run
               // only on its own day, while CONFERMA AGE blocks it whatever its date.
               const QByteArrayView stato = s.isNullAt(4) ? QByteArrayView() : s.textAt(4);
               if (stato == "CONFERMA AGE" || (stato == "PARCHEGGIATO" && s.integerAt(5) == 1))
                   ++portaleSospeso;
               else if (stato == "AUTORIZZATO")
                   ++autorizzati;
           });
    if (portaleSospeso > 0) {
        log << QStringLiteral("Trovati uno o più ordini internet in sospeso. Impossibile proseguire.");
        return;
    }
    qint64 righeOrdini = 0;
    Scorri(s,
           QStringLiteral("SELECT R.CODICEDOCUMENTO, R.NRIGA, R.SERIALE, IIF(COALESCE(O.SCARICATO, 0) = 0, 0, 1), ") +
               comeNumero(QStringLiteral("O.DATADOCUMENTO")) +
               QStringLiteral(", CAST(O.NDOCUMENTO AS VARCHAR(40)), O.RIFIDWEB FROM RIGHEORDC R LEFT JOIN ORDC O ON "
                              "O.ID = R.CODICEDOCUMENTO WHERE ") +
               dellaTaglia(QStringLiteral("R.SERIALE")) + QStringLiteral(" ORDER BY R.CODICEDOCUMENTO, R.NRIGA"),
           taglie, [&] {
               const qint64 id = s.integerAt(0);
               righeOrdine[id].push_back({interoAt(s, 1), testoAt(s, 2)});
               ++righeOrdini;
               // A row whose order header does not exist gets 0 from the COALESCE as well, so it
               // counts as open and stops the run.
               if (s.integerAt(3) == 0) ++ordiniSospesi;
               // The first order of that date and number (rows come by ID).
               const QDate data = s.isNullAt(4) ? QDate() : daNumero(s.integerAt(4));
               // emplace leaves an existing key alone, and that is what makes the first order win.
               // The number is kept as text because it is looked up with a word cut out of the
               // note's description.
               ordini.emplace(std::pair{data, testoAt(s, 5)}, std::pair{id, testoAt(s, 6)});
           });
    if (ordiniSospesi > 0) {
        log << QStringLiteral("Trovati uno o più ordini cliente in sospeso. Impossibile proseguire.");
        return;
    }
    qint64 righeNote = 0;
    // A note's first row is mostly one of the size: its words come with it;
    // the pairing reads the others' when it needs them.
    Scorri(s,
           QStringLiteral("SELECT R.CODICEDOCUMENTO, R.NRIGA, R.SERIALE, IIF(COALESCE(D.SCARICATO, 0) = 0, 0, 1), "
                          "IIF(R.NRIGA = 1, R.DESCRIZIONE, NULL), IIF(R.NRIGA = 1, 1, 0) FROM RIGHEDDT R LEFT JOIN DDT D ON "
                          "D.ID = R.CODICEDOCUMENTO WHERE ") +
               dellaTaglia(QStringLiteral("R.SERIALE")) + QStringLiteral(" ORDER BY R.CODICEDOCUMENTO, R.NRIGA"),
           taglie, [&] {
               const qint64 id = s.integerAt(0);
               righeNota[id].push_back({interoAt(s, 1), testoAt(s, 2)});
               ++righeNote;
               if (s.integerAt(3) == 0) ++noteSospese;
               // Filled only when row 1 of the note carries a serial of this size. A null
               // description is stored as empty text, which riferimentoOrdine then rejects.
               if (s.integerAt(5) == 1) primaRigaNota.emplace(id, testoAt(s, 4));
           });
    if (noteSospese > 0) {
        log << QStringLiteral("Trovati uno o più DDT in sospeso. Impossibile proseguire.");
        return;
    }
    // The pairing works by position, so the totals must match first: 12 authorised portal rows
    // need 12 note rows, and the next check needs 12 order rows. Three zeros match too, and the
    // run then goes on to the register with no serial on any note.
    if (autorizzati != righeNote) {
        log << QStringLiteral("Numero totale righe DDT diverso dal numero totale righe carrello internet. Impossibile "
                              "proseguire.");
        return;
    }
    if (righeNote != righeOrdini) {
        log << QStringLiteral("Numero totale righe ordini clienti diverso dal numero totale righe DDT. Impossibile "
                              "proseguire.");
        return;
    }

    // The condition for a serial held by a portal session, built once for the day and used by both
    // counts, before and after, so that the two can be compared.
    const TCondizioneSql vivo = SerialeInSessionePortale(QStringLiteral("A.CODICEBARCODE"), QString(), oggi);
    auto disponibili = [&] {
        ParametriSql p = con(vivo.Parametri);
        // The register's count and the portal's, in one pass.
        const auto gruppi = LeggiRighe(
            s,
            QStringLiteral("SELECT M.CODICE3, COUNT(*), COUNT(IIF(M.CLASSIFICAZIONE3 = :MODELLO AND M.CLASSIFICAZIONE4 = "
                           ":VARIANTE AND M.ESTENSIONE = :TAGLIA AND NOT ") +
                vivo.Testo +
                QStringLiteral(", 1, NULL)) FROM ANASERMAG A LEFT JOIN ANAMAG M ON M.CODICE = A.CODICEARTICOLO AND "
                               "M.ESTENSIONE = A.ESTENSIONECODICE WHERE A.PRESENTE = 1 AND ") +
                dellaTaglia(QStringLiteral("A.CODICEBARCODE")) +
                QStringLiteral(" GROUP BY M.CODICE3, M.CLASSIFICAZIONE3, M.CLASSIFICAZIONE4, M.ESTENSIONE ORDER BY M.CODICE3, "
                               "M.CLASSIFICAZIONE3, M.CLASSIFICAZIONE4, M.ESTENSIONE"),
            p);
        qint64 registro = 0, portale = -1;
        // The register figure adds up all groups, the portal figure is that of the first group
        // with a positive count. Groups of (3, 0), (4, 2) and (5, 1) give 12 and 2. The starting
        // -1 means none found yet and is turned into 0 on return.
        for (const QVariantList& g : gruppi) {
            registro += g[1].toLongLong();
            if (portale < 0 && g[2].toLongLong() > 0) portale = g[2].toLongLong();
        }
        return std::pair{registro, std::max<qint64>(portale, 0)};
    };
    auto scriviDisponibili = [&](const char* quando, std::pair<qint64, qint64> n) {
        log << QStringLiteral("Barcode disponibili in anasermag %1 elaborazione: ").arg(QLatin1String(quando)) +
                   QString::number(n.first);
        log << QStringLiteral("Barcode disponibili secondo portale %1 elaborazione: ").arg(QLatin1String(quando)) +
                   QString::number(n.second);
    };
    // Must be taken before the first write, since it is the "prima" figure and also serves as the
    // "dopo" figure when nothing gets written.
    const auto contiPrima = disponibili();
    scriviDisponibili("prima", contiPrima);

    // One statement for each kind of query in the loops, kept apart from `s` and reused from note
    // to note.
    plat::Statement ordine(&db, &tr), primaRiga(&db, &tr), scriviOrdine(&db, &tr), scriviPortale(&db, &tr);
    qint64 scritture = 0;
    for (const auto& [nota, righe] : righeNota) {
        QString numero;
        QDate data;
        auto prima = primaRigaNota.find(nota);
        if (prima == primaRigaNota.end()) {
            // Its first row is another article's.
            const auto f = LeggiRighe(primaRiga,
                                      QStringLiteral("SELECT DESCRIZIONE FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND NRIGA = 1"),
                                      {{QStringLiteral("ID"), nota}});
            // Storing the text gives `prima` a valid iterator, so both ways of finding it continue
            // through the same test below. A note without a row 1 leaves `prima` at the end and is
            // logged as an error.
            if (!f.empty()) prima = primaRigaNota.emplace(nota, testo(f.front().value(0))).first;
        }
        if (prima == primaRigaNota.end() || !riferimentoOrdine(prima->second, numero, data)) {
            log << QStringLiteral("Errore nel trovare riferimento ordc");
            continue;
        }
        auto trovato = ordini.find({data, numero});
        if (trovato == ordini.end()) {
            // An order with no row of the size pairs nothing, but it is found.
            const auto altro = LeggiRighe(ordine,
                                          QStringLiteral("SELECT FIRST 1 ID, RIFIDWEB FROM ORDC WHERE DATADOCUMENTO = :D AND "
                                                         "NDOCUMENTO = :N ORDER BY ID"),
                                          {{QStringLiteral("D"), data}, {QStringLiteral("N"), numero}});
            // The extra query only separates two cases for the log: an order that exists without
            // rows of this size is passed over silently, one that does not exist is reported with
            // the note's ID.
            if (altro.empty())
                log << QStringLiteral("Ordine di riferimento non trovato per il DDT ID ") + QString::number(nota);
            continue;
        }
        const qint64 idOrdine = trovato->second.first;
        auto o = righeOrdine.find(idOrdine);
        if (o == righeOrdine.end()) continue;
        std::vector<Riga>& dellOrdine = o->second;
        // Row i of the order takes the serial of row i of the note, up to the shorter list. With
        // S1, S4 on the note and S1, S2 on the order, only the second row is written and becomes
        // S4.
        for (size_t i = 0; i < dellOrdine.size() && i < righe.size(); ++i) {
            if (dellOrdine[i].seriale == righe[i].seriale) continue;
            // The copy in memory has to follow the write, because the portal rows below are
            // compared with these serials and not with the table.
            dellOrdine[i].seriale = righe[i].seriale;
            ++scritture;
            ambito.Esegui(scriviOrdine,
                          QStringLiteral("UPDATE RIGHEORDC SET SERIALE = :S WHERE CODICEDOCUMENTO = :ID AND NRIGA = :R"),
                          {{QStringLiteral("S"), righe[i].seriale},
                           {QStringLiteral("ID"), idOrdine},
                           {QStringLiteral("R"), dellOrdine[i].chiave}});
        }
        bool sessione = false;
        // RIFIDWEB is text. When it is empty or not a number `sessione` becomes false, and the
        // order is treated as having no portal session.
        const qint64 web = trovato->second.second.trimmed().toLongLong(&sessione);
        auto p = sessione ? righePortale.find(web) : righePortale.end();
        if (p == righePortale.end()) continue;
        // Second step of the chain, with the same rule of position, but from the order rows as
        // they now stand. Order rows beyond the end of the note's list therefore pass on their own
        // serial.
        for (size_t i = 0; i < p->second.size() && i < dellOrdine.size(); ++i) {
            if (p->second[i].seriale == dellOrdine[i].seriale) continue;
            p->second[i].seriale = dellOrdine[i].seriale;
            ++scritture;
            ambito.Esegui(scriviPortale, QStringLiteral("UPDATE P_STOINSCAR SET CODICEBARCODE = :S WHERE IDINSERIMENTO = :I"),
                          {{QStringLiteral("S"), dellOrdine[i].seriale}, {QStringLiteral("I"), p->second[i].chiave}});
        }
    }

    // The register: a serial on a note is shipped with it (the last note
    // holding it), every other one is in stock with no reference. Only the
    // rows whose state differs are written.
    std::map<QString, qint64> suNota;
    // operator[] creates a missing serial with note 0, so the first real ID replaces it. A serial
    // on notes 120 and 318 ends with 318, the highest ID.
    for (const auto& [n, righe] : righeNota)
        for (const Riga& r : righe) suNota[r.seriale] = std::max(suNota[r.seriale], n);
    plat::Statement spedito(&db, &tr), libero(&db, &tr);
    // Read whole first, written after: the register's rows change under
    // the writes.
    struct Registro {
        QVariant chiave;
        QString seriale;
        QVariant presente, nota;
        // True when all seven reference columns are null, the same seven that the release below
        // clears. The two lists must stay equal, or rows would be rewritten at each run or keep a
        // reference.
        bool senzaRiferimenti;
    };
    std::vector<Registro> registro;
    Scorri(s,
           QStringLiteral("SELECT A.CODICESERIALE, A.CODICEBARCODE, A.PRESENTE, A.RIFIDDOCUSCITA, IIF(A.RIFIDORDWEB IS "
                          "NULL AND A.RIFNRIGAORDWEB IS NULL AND A.RIFIDORDIMPEGNO IS NULL AND A.RIFNRIGAORDIMPEGNO IS "
                          "NULL AND A.RIFLINEADOCUSCITA IS NULL AND A.RIFIDDOCUSCITA IS NULL AND A.RIFNRIGADOCUSCITA IS "
                          "NULL, 1, 0) FROM ANASERMAG A WHERE ") +
               dellaTaglia(QStringLiteral("A.CODICEBARCODE")),
           taglie, [&] {
               registro.push_back({interoAt(s, 0), testoAt(s, 1), interoAt(s, 2), interoAt(s, 3), s.integerAt(4) == 1});
           });
    for (const Registro& r : registro) {
        const auto nota = suNota.find(r.seriale);
        // Not simple opposites: when PRESENTE is null or some other number both are false, so
        // neither shortcut below applies and the row is written.
        const bool presente = !r.presente.isNull() && r.presente.toInt() == 1,
                   assente = !r.presente.isNull() && r.presente.toInt() == 0;
        if (nota != suNota.end()) {
            // Already shipped with the right note, so nothing to write. A row with PRESENTE 0 and
            // note 120 is still rewritten when `suNota` says 318.
            if (assente && !r.nota.isNull() && r.nota.toLongLong() == nota->second) continue;
            ++scritture;
            ambito.Esegui(spedito,
                          QStringLiteral("UPDATE ANASERMAG SET PRESENTE = 0, RIFIDDOCUSCITA = :N WHERE CODICESERIALE = :K"),
                          {{QStringLiteral("N"), nota->second}, {QStringLiteral("K"), r.chiave}});
        } else {
            // Both conditions are needed: a serial in stock that still carries an order or note
            // reference has to be released too.
            if (presente && r.senzaRiferimenti) continue;
            ++scritture;
            ambito.Esegui(libero,
                          QStringLiteral("UPDATE ANASERMAG SET PRESENTE = 1, RIFIDORDWEB = NULL, RIFNRIGAORDWEB = NULL, "
                                         "RIFIDORDIMPEGNO = NULL, RIFNRIGAORDIMPEGNO = NULL, RIFLINEADOCUSCITA = NULL, "
                                         "RIFIDDOCUSCITA = NULL, RIFNRIGADOCUSCITA = NULL WHERE CODICESERIALE = :K"),
                          {{QStringLiteral("K"), r.chiave}});
        }
    }
    // The transaction is one snapshot: a run that wrote nothing finds what
    // it found before.
    scriviDisponibili("dopo", scritture > 0 ? disponibili() : contiPrima);
    // The closing line is logged after the confirmation, so "Operazione completata" does not
    // appear when confirming throws.
    ambito.Conferma();
    log << QStringLiteral("Operazione completata");
}

TSistemazioneBarCodeKELVForm::TSistemazioneBarCodeKELVForm(TDataModuleBase** slotDataModule,
                                                           const TStrumentoCliente& strumento, QWidget* parent)
    : TFinestraStrumento(slotDataModule, strumento, parent)
{
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // The lengths passed below, 4, 4 and 3, match the substrings compared in dellaTaglia; a longer
    // text could not equal them.
    auto campo = [this](const char* nome, int lunghezza) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(lunghezza);
        return e;
    };
    EditModello = campo("EditModello", 4);
    EditVariante = campo("EditVariante", 4);
    EditTaglia = campo("EditTaglia", 3);
    // Counts grid columns: the three fields take 0 to 2, which leaves column 3 for the button and
    // column 4 for the stretch that keeps them to the left.
    int c = 0;
    for (auto [t, e] : {std::pair{"Modello", EditModello}, std::pair{"Variante", EditVariante}, std::pair{"Taglia", EditTaglia}}) {
        g->addWidget(new QLabel(QString::fromLatin1(t), this), 0, c);
        g->addWidget(e, 1, c++);
    }
    ButtonElabora = new QPushButton(QStringLiteral("Elabora"), this);
    ButtonElabora->setObjectName(QStringLiteral("ButtonElabora"));
    g->addWidget(ButtonElabora, 1, c);
    g->setColumnStretch(c + 1, 1);
    v->addLayout(g);
    v->addWidget(new QLabel(QStringLiteral("Esiti:"), this));
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    v->addWidget(MemoLog, 1);
    auto* b = new QHBoxLayout;
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    b->addStretch(1);
    b->addWidget(ButtonChiudi);
    v->addLayout(b);
    connect(ButtonElabora, &QPushButton::clicked, this, plat::guarded([this] { ButtonElaboraClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    ComandiScrittura({ButtonElabora});
    // The size has to be set before the move, because rect().center() depends on it: at 640 by 420
    // it is (319, 209), so a screen centre of (959, 519) puts the window at (640, 310).
    resize(640, 420);
    // Opens centred on the desktop.
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void TSistemazioneBarCodeKELVForm::ButtonElaboraClick()
{
    // Cleared before the permission test, so a refused click does not leave the log of an earlier
    // run on show.
    MemoLog->clear();
    if (!ModificaConsentita()) return;
    TTabXForm& c = *Contesto();
    // Declared outside the try block so that the lines gathered before a failure can still be
    // shown.
    QStringList log;
    try {
        // The main transaction is a snapshot: the run reads what is
        // committed now; the window keeps nothing pending.
        if (c.IBTransaction1.inTransaction())
            c.IBTransaction1.restart();
        else
            c.IBTransaction1.start();
        SistemaBarcode(c.IBDatabase1, c.IBTransaction1, EditModello->text(), EditVariante->text(), EditTaglia->text(),
                       QDate::currentDate(), log);
    } catch (const std::exception& e) {
        // The log is filled in before the error message, so the user can see how far the run had
        // come.
        MemoLog->setPlainText(log.join(QLatin1Char('\n')));
        Errore(QStringLiteral("Errore durante la sistemazione dei barcode: nulla è stato modificato.\n") +
               QString::fromUtf8(e.what()));
        return;
    }
    MemoLog->setPlainText(log.join(QLatin1Char('\n')));
}

TFinestraModulo* CreaSistemazioneBarCodeKELV(TDataModuleBase** slot, const TStrumentoCliente& s)
{
    return new TSistemazioneBarCodeKELVForm(slot, s);
}

} // namespace warf
