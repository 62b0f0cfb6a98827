/*
 * Duplicates each article flagged "+" in INFO1 under a code composed from its classifications,
 * together with its bill, work steps and step materials. ButtonElaboraClick guards against a
 * second run and calls elabora(), which counts the flagged articles, asks for confirmation, loads
 * them all into memory and then handles them one at a time. Two transactions are in play: the
 * window's shared one carries the first reads and the writes, while a private one, restarted for
 * each article, looks for existing codes. Each article has a write scope of its own, so a failure
 * is written to the summary and the run goes on with the next.
 */
#include "articles/bulk/DuplicaArtForm.h"

#include <QScopedValueRollback>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

#include "articles/bulk/Messaggi.h"
#include "articles/insert/ScritturaAnaMag2.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/Riepilogo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

using namespace massivi;

namespace {
constexpr int kSituazioneForm = 148;

// The composition: classification number, characters taken.
struct ParteCodice {
    // Counts from 1 as in the column names, so users of the index into sigle or classi subtract 1.
    int classificazione;
    // Also the shortest abbreviation accepted, when there is one at all.
    int larghezza;
};
// The order of the entries is the order inside the code, and the widths add up to 2+1+2+1+2+2 =
// 10, the length of every complete code. The help text spells out the same rule, so the two have
// to change together.
constexpr ParteCodice kParti[] = {{4, 2}, {1, 1}, {3, 2}, {6, 1}, {5, 2}, {2, 2}};

// The columns copied unchanged from the source article.
const char* const kColonneCopiate =
    "ESTENSIONE,CODICE2,CODICE3,TIPOARTICOLO,FORNITORE,DESCRIZIONE1,DESCRIZIONE2,CLASSIFICAZIONE1,CLASSIFICAZIONE2,"
    "CLASSIFICAZIONE3,CLASSIFICAZIONE4,CLASSIFICAZIONE5,CLASSIFICAZIONE6,INFO2,INFO3,INFO4,INFO5,INFO6,PESO,UDM,CODIVA,"
    "NOTE,NOMEFOTO,CODICEPRECEDENTE,ESTCODICEPRECEDENTE,CODICESOSTITUENTE,ESTCODICESOSTITUENTE,PREZZOLISTINOFORNITORE,"
    "SCONTO1,SCONTO2,SCONTO3,PREZZOACQUISTONETTO,PERCONERI,NETTOPIUONERI,PERCRICARICOVENDITA,PREZZOVENDITA,"
    "CODICEARTCOLL,ESTCODICEARTCOLL,DATACREAZIONE,DATAULTIMAMODIFICA,STATUS,CLIENTE";

// One flagged article as read before any write. classi holds the descriptions stored on the
// article and sigle the matching DESCRIZIONE2 abbreviations, both with classification n at index n
// - 1; a NULL becomes an empty string.
struct Sorgente {
    qint64 id = 0;
    QString codice, estensione;
    std::array<QString, 6> classi, sigle;
};

// Only the end is trimmed; leading blanks are kept as part of the text.
QString senzaBlanchiFinali(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace()) --n;
    return t.left(n);
}

// Trimming removes the separator left dangling when there is no extension: "AB" with "M" gives "AB
// M", "AB" with an empty one gives "AB".
QString nome(const QString& codice, const QString& estensione)
{
    return senzaBlanchiFinali(codice + QLatin1Char(' ') + estensione);
}

// A transaction of the window's own, rolled back at the end of the scope.
struct TransazioneLettura {
    explicit TransazioneLettura(plat::Database& db) : tr(&db)
    {
        // Concurrency gives a snapshot that does not change until the transaction ends; nowait
        // makes a lock conflict fail at once instead of waiting.
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    }
    ~TransazioneLettura()
    {
        // Nothing may escape from here, because an exception leaving a destructor ends the
        // program. If the rollback itself fails, the transaction is forced to an end.
        try {
            if (tr.inTransaction()) tr.rollback();
        } catch (...) {
            tr.forceEnd();
        }
    }
    plat::Transaction tr;
};

// Which statement group failed, for the summary line.
enum class Passo { Articolo, Distinta, Lavorazioni };
} // namespace

// Walks kParti and appends one piece per entry. With the abbreviations 4 "ABC", 1 "D", 3 blank, 6
// "E", 5 "FG" and 2 "HI" the pieces are AB, D, XX, E, FG and HI, which gives "ABDXXEFGHI".
TCodiceDuplicato ComponiCodiceDuplicato(const std::array<QString, 6>& sigle)
{
    TCodiceDuplicato r;
    for (const ParteCodice& p : kParti) {
        const QString s = sigle[size_t(p.classificazione - 1)].trimmed();
        // A blank abbreviation does not exclude the article: its place is filled with X, so the
        // later pieces keep their positions.
        if (s.isEmpty()) {
            r.Codice += QString(p.larghezza, QLatin1Char('X'));
        } else if (s.size() < p.larghezza) {
            // Only the first short abbreviation is reported, in the order of kParti and not by
            // number: if 2 and 4 are both too short, 4 is named. The entries of width 1 cannot end
            // up here, since any text that is not blank is long enough for them.
            if (r.Esclusa == 0) {
                r.Esclusa = p.classificazione;
                r.Larghezza = p.larghezza;
            }
        } else {
            r.Codice += s.left(p.larghezza);
        }
    }
    // When Esclusa is not 0 the code lacks at least one piece, so callers have to test Esclusa
    // before using Codice.
    return r;
}

TDuplicaArtForm::TDuplicaArtForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TDuplicaArtForm"));
    resize(640, 460);
    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    ButtonElabora = new QPushButton(QStringLiteral("&Elabora"), this);
    ButtonElabora->setObjectName(QStringLiteral("ButtonElabora"));
    ButtonHelp = new QPushButton(QStringLiteral("?"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setMaximumWidth(32);
    alto->addWidget(ButtonElabora);
    alto->addWidget(ButtonHelp);
    alto->addStretch(1);
    v->addLayout(alto);
    MemoRiepilogo = AggiungiRiepilogo(v, this, true);
    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    basso->addWidget(ButtonChiudi);
    v->addLayout(basso);
    for (QPushButton* b : {ButtonElabora, ButtonHelp, ButtonChiudi}) b->setAutoDefault(true);

    connect(ButtonElabora, &QPushButton::clicked, this, plat::guarded([this] { ButtonElaboraClick(); }, this));
    connect(ButtonHelp, &QPushButton::clicked, this, plat::guarded([this] { ButtonHelpClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    ComandiScrittura({ButtonElabora});
    Inizializzazione();
}

TDuplicaArtForm::~TDuplicaArtForm() = default;

TDataModuleWarf* TDuplicaArtForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TDuplicaArtForm::Inizializzazione()
{
    ImpostaTitolo(QStringLiteral("Duplicazione automatica articoli"));
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = kSituazioneForm;
}

void TDuplicaArtForm::ButtonElaboraClick()
{
    if (!ModificaConsentita()) return;
    // elabora() stops at message boxes, which let events run, so a new call can arrive before the
    // first has ended; it returns here without doing anything.
    if (inCorso_) return;
    // The flag goes back to its old value on every way out of the function, exceptions included.
    const QScopedValueRollback<bool> inCorso(inCorso_, true);
    elabora();
}

void TDuplicaArtForm::elabora()
{
    MemoRiepilogo->clear();
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // Declared at function level, so its transaction is rolled back on the early returns as well
    // as at the end.
    TransazioneLettura lettura(db);
    plat::Transaction& tr = ctx->IBTransaction1;
    // The shared transaction may be open with an older view of the data. It is committed and
    // started anew, so the count and the list below come from a current one.
    if (tr.inTransaction()) tr.commit();
    tr.start();

    int totale = 0;
    {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE INFO1 = '+'"));
        s.execQuery();
        totale = s.eof() ? 0 : int(s.field(0).asInt64());
        s.close();
    }
    if (totale == 0) {
        Informazione(QStringLiteral("Nessun articolo da duplicare"), this);
        return;
    }
    if (!Conferma(QStringLiteral("Sono stati rilevati ") + QString::number(totale) + QStringLiteral(" articoli da ") +
                      QStringLiteral("duplicare: procedere?"),
                  this))
        return;

    TElaborazioneFasi f(this, nullptr, 1);
    f.OnAvanza = OnAvanza;
    f.BloccaComandi({ButtonElabora, ButtonHelp, ButtonChiudi});
    f.Mostra();
    f.Info().Label1->setText(QStringLiteral("Duplicazione in corso..."));
    f.MostraAvanzamento();

    // The flagged articles with the abbreviation of each classification.
    std::vector<Sorgente> sorgenti;
    {
        QString sql = QStringLiteral("SELECT A.ID, A.CODICE, A.ESTENSIONE");
        // Adds two columns per classification, the description on the article and its
        // abbreviation. FIRST 1 keeps the subquery to a single value when two entries share a
        // description, which would otherwise be an error.
        for (int n = 1; n <= 6; ++n)
            sql += QStringLiteral(", A.CLASSIFICAZIONE%1, (SELECT FIRST 1 C.DESCRIZIONE2 FROM CLASSIFICAZIONE%1 C WHERE "
                                  "C.DESCRIZIONE = A.CLASSIFICAZIONE%1)")
                       .arg(n);
        // The order decides between two sources that compose the same code and extension: the one
        // with the lower ID is tried first.
        sql += QStringLiteral(" FROM ANAMAG A WHERE A.INFO1 = '+' ORDER BY A.ID");
        plat::Statement s(&db, &tr);
        s.setSql(sql);
        for (s.execQuery(); !s.eof(); s.next()) {
            Sorgente r;
            r.id = s.field(0).asInt64();
            r.codice = s.field(1).asString();
            // NULL and blank both become an empty string, the one form of "no extension" that the
            // conditions further down test for.
            r.estensione = s.field(2).isNull() ? QString() : s.field(2).asString().trimmed();
            for (int n = 0; n < 6; ++n) {
                // After the three leading columns each classification takes two: n = 0 reads
                // fields 3 and 4, n = 5 reads 13 and 14.
                r.classi[size_t(n)] = s.field(3 + 2 * n).isNull() ? QString() : s.field(3 + 2 * n).asString();
                r.sigle[size_t(n)] = s.field(4 + 2 * n).isNull() ? QString() : s.field(4 + 2 * n).asString();
            }
            // The rows are kept in memory so that this cursor can be closed before the loop hands
            // the same transaction to the write scopes.
            sorgenti.push_back(r);
        }
        s.close();
    }

    int duplicati = 0;
    int riga = 0;
    for (const Sorgente& a : sorgenti) {
        ++riga;
        // riga also counts the articles that are then skipped, so progress runs up to totale. A
        // false result ends the run, but what was already duplicated stays and the summary is
        // still written.
        if (!f.Avanza(riga, totale, QStringLiteral("Articolo ") + a.codice + QLatin1Char(' ') + a.estensione)) break;
        const QString nomeSorgente = nome(a.codice, a.estensione);
        const TCodiceDuplicato c = ComponiCodiceDuplicato(a.sigle);
        // The code is incomplete in this case and must not be used. The source keeps its "+", so
        // the next run finds it again once the abbreviation has been corrected.
        if (c.Esclusa != 0) {
            MemoRiepilogo->appendPlainText(QStringLiteral("Articolo ") + nomeSorgente + QStringLiteral(" ecluso ") +
                                           QStringLiteral("dalla duplicazione: controllare la DESCRIZIONE2 della ") +
                                           QStringLiteral("CLASSIFICAZIONE") + QString::number(c.Esclusa) +
                                           QStringLiteral(" \"") + a.classi[size_t(c.Esclusa - 1)] + QLatin1Char('"'));
            MemoRiepilogo->appendPlainText(QStringLiteral("(Sigla di ") + QString::number(c.Larghezza) +
                                           QStringLiteral(" caratteri)"));
            continue;
        }
        const QString nomeNuovo = nome(c.Codice, a.estensione);

        // Already there, as seen by a fresh snapshot.
        if (lettura.tr.inTransaction()) lettura.tr.rollback();
        // A snapshot shows the data as it was at its start, so one kept from the previous article
        // would miss a duplicate stored since, for instance by this same run.
        lettura.tr.start();
        std::vector<qint64> fasi;
        {
            plat::Statement s(&db, &lettura.tr);
            // The new code is looked up together with the source's extension, so the same code
            // under another extension does not count as present. A missing extension needs IS
            // NULL, because an equality test never matches NULL.
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE CODICE = :C AND ") +
                                  (a.estensione.isEmpty() ? QStringLiteral("ESTENSIONE IS NULL")
                                                          : QStringLiteral("ESTENSIONE = :E")),
                              a.estensione.isEmpty() ? ParametriSql{{QStringLiteral("C"), c.Codice}}
                                                     : ParametriSql{{QStringLiteral("C"), c.Codice},
                                                                    {QStringLiteral("E"), a.estensione}});
            s.execQuery();
            const bool presente = !s.eof();
            s.close();
            if (presente) {
                MemoRiepilogo->appendPlainText(QStringLiteral("Articolo ") + nomeSorgente + QStringLiteral(" escluso ") +
                                               QStringLiteral("dalla duplicazione perché già presente nella versione ") +
                                               nomeNuovo);
                continue;
            }
            // The steps are looked up under the source's code, not the new one. Their IDs are
            // collected before any insert, so the copying below works from a fixed list.
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT ID FROM DISTLAV WHERE CODICEARTICOLO = :C AND ") +
                                  (a.estensione.isEmpty() ? QStringLiteral("ESTENSIONECODICE IS NULL")
                                                          : QStringLiteral("ESTENSIONECODICE = :E")) +
                                  QStringLiteral(" ORDER BY ID"),
                              a.estensione.isEmpty() ? ParametriSql{{QStringLiteral("C"), a.codice}}
                                                     : ParametriSql{{QStringLiteral("C"), a.codice},
                                                                    {QStringLiteral("E"), a.estensione}});
            for (s.execQuery(); !s.eof(); s.next()) fasi.push_back(s.field(0).asInt64());
            s.close();
        }

        // Set before each group of statements, so that the handler can tell which part of the
        // article failed.
        Passo passo = Passo::Articolo;
        try {
            TAmbitoScrittura ambito(db, tr);
            bool ok = false;
            const qint64 nuovoId = ctx->ValoreGeneratore(QStringLiteral("IDANAMAGCOUNTER")).toLongLong(&ok);
            // Caught by the handler below like a write error, so a missing number costs this
            // article only and not the run.
            if (!ok) throw std::runtime_error("Generatore IDANAMAGCOUNTER non disponibile");
            // The same text serves as insert list and as select list, which keeps the columns
            // paired. ID, CODICE and INFO1 are left out of it because they get values of their
            // own.
            const QString colonne = QString::fromLatin1(kColonneCopiate);
            // INFO1 is set to NULL in the copy; taken over from the source, the "+" would make the
            // duplicate a source for the next run.
            ambito.Esegui(QStringLiteral("INSERT INTO ANAMAG (ID,CODICE,INFO1,") + colonne +
                              QStringLiteral(") SELECT :NUOVOID,:CODICE,NULL,") + colonne +
                              QStringLiteral(" FROM ANAMAG WHERE ID = :SORGENTE"),
                          {{QStringLiteral("NUOVOID"), nuovoId},
                           {QStringLiteral("CODICE"), c.Codice},
                           {QStringLiteral("SORGENTE"), a.id}});
            // The second record, as every new article of the register has.
            const TIstruzioneAnaMag2 riga2 = IstruzioneAnaMag2(nuovoId, c.Codice, a.estensione);
            ambito.Esegui(riga2.sql, riga2.parametri);

            passo = Passo::Distinta;
            // The whole bill is copied by one statement, and an article without a bill simply adds
            // no rows. DISTINT is searched with "0" for a missing extension, unlike ANAMAG and
            // DISTLAV, which are searched for NULL.
            ambito.Esegui(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO,ESTENSIONECODICE,NRIGA,CODICECOMPONENTE,"
                                         "ESTENSIONECODICECOMP,QUANTITACOMPONENTE,DESCRIZIONECOMPONENTE,PREZZO,"
                                         "SECONDADESCRIZIONE) SELECT :NUOVO,ESTENSIONECODICE,NRIGA,CODICECOMPONENTE,"
                                         "ESTENSIONECODICECOMP,QUANTITACOMPONENTE,DESCRIZIONECOMPONENTE,PREZZO,"
                                         "SECONDADESCRIZIONE FROM DISTINT WHERE CODICEARTICOLO = :SORGENTE AND "
                                         "ESTENSIONECODICE = :EST"),
                          {{QStringLiteral("NUOVO"), c.Codice},
                           {QStringLiteral("SORGENTE"), a.codice},
                           {QStringLiteral("EST"), a.estensione.isEmpty() ? QStringLiteral("0") : a.estensione}});

            passo = Passo::Lavorazioni;
            // Steps are copied one by one because their materials refer to them by ID: each new
            // step needs its number before its DISTART rows can be written.
            for (qint64 fase : fasi) {
                const qint64 nuovaFase = ctx->ValoreGeneratore(QStringLiteral("IDDISTLAVCOUNTER")).toLongLong(&ok);
                if (!ok) throw std::runtime_error("Generatore IDDISTLAVCOUNTER non disponibile");
                ambito.Esegui(QStringLiteral("INSERT INTO DISTLAV (ID,CODICEARTICOLO,ESTENSIONECODICE,SEQUENZA,"
                                             "CODICELAVORAZIONE,NOTE,UTENSILI,CHECKFINE) SELECT :NUOVOID,:NUOVO,"
                                             "ESTENSIONECODICE,SEQUENZA,CODICELAVORAZIONE,NOTE,UTENSILI,CHECKFINE FROM "
                                             "DISTLAV WHERE ID = :FASE"),
                              {{QStringLiteral("NUOVOID"), nuovaFase},
                               {QStringLiteral("NUOVO"), c.Codice},
                               {QStringLiteral("FASE"), fase}});
                // Runs after the step's own insert and moves the materials from the old step ID to
                // the new one; a step without materials adds nothing.
                ambito.Esegui(QStringLiteral("INSERT INTO DISTART (IDDISTLAV,SEQUENZA,CODICECOMPONENTE,"
                                             "ESTENSIONECODICECOMP,QUANTITA) SELECT :NUOVOID,SEQUENZA,CODICECOMPONENTE,"
                                             "ESTENSIONECODICECOMP,QUANTITA FROM DISTART WHERE IDDISTLAV = :FASE"),
                              {{QStringLiteral("NUOVOID"), nuovaFase}, {QStringLiteral("FASE"), fase}});
            }

            // Set back so that a failure while marking the source is reported under the article
            // and not under its work steps.
            passo = Passo::Articolo;
            // "++" no longer equals "+", so later runs pass this article by. The mark is written
            // in the same scope as the copies, so it belongs to the same unit of work.
            ambito.Esegui(QStringLiteral("UPDATE ANAMAG SET INFO1 = '++' WHERE ID = :ID"), {{QStringLiteral("ID"), a.id}});
            ambito.Conferma();
            MemoRiepilogo->appendPlainText(QStringLiteral("Articolo ") + nomeSorgente + QStringLiteral(" duplicato in ") +
                                           nomeNuovo);
            // Reached only after Conferma() has returned, so the total leaves out articles whose
            // confirmation failed.
            ++duplicati;
        } catch (const std::exception& e) {
            const QString inizio = passo == Passo::Distinta      ? QStringLiteral("Duplicazione fallita della distinta articolo ")
                                   : passo == Passo::Lavorazioni ? QStringLiteral("Duplicazione fallita della distinta lavorazione articolo ")
                                                                 : QStringLiteral("Duplicazione fallita dell'articolo ");
            MemoRiepilogo->appendPlainText(inizio + nomeSorgente + QStringLiteral(" in ") + nomeNuovo + QLatin1Char(':'));
            // A write error carries its statement and the database's message. For other exceptions
            // the cast gives null, and the summary gets an empty line followed by what().
            const auto* s = dynamic_cast<const ErroreScrittura*>(&e);
            MemoRiepilogo->appendPlainText(s ? s->sql() : QString());
            MemoRiepilogo->appendPlainText(s ? s->testo() : QString::fromUtf8(e.what()));
        }
    }
    f.Nascondi();

    MemoRiepilogo->appendPlainText(QString());
    MemoRiepilogo->appendPlainText(QStringLiteral("Duplicazione terminata"));
    MemoRiepilogo->appendPlainText(QStringLiteral("- Articoli elaborati: ") + QString::number(totale));
    MemoRiepilogo->appendPlainText(QStringLiteral("- Articoli duplicati: ") + QString::number(duplicati));
    // Everything that was not duplicated counts as discarded: exclusions, failures and articles
    // not reached after an interruption. With 5 flagged and 2 duplicated the line says 3.
    MemoRiepilogo->appendPlainText(QStringLiteral("- Articoli scartati: ") + QString::number(totale - duplicati));
    Informazione(QStringLiteral("Elaborazione terminata"), this);
}

QString TDuplicaArtForm::TestoAiuto()
{
    return QStringList{
        QStringLiteral("L'elaborazione provvede a duplicare tutti gli articoli di magazzino che presentano il valore \"+\" "
                       "in INFO1 dell'anagrafica."),
        QString(),
        QStringLiteral("Con l'articolo, vengono duplicate anche la distinta componenti e la distinta lavorazioni."),
        QString(),
        QStringLiteral("Il codice dell'articolo duplicato viene composto a partire dalle classificazioni con la seguente "
                       "regola:"),
        QStringLiteral("- Primi 2 carattere di DESCRIZIONE2 della CLASSIFICAZIONE4"),
        QStringLiteral("- Primo carattere di DESCRIZIONE2 della CLASSIFICAZIONE1"),
        QStringLiteral("- Primi 2 carattere di DESCRIZIONE2 della CLASSIFICAZIONE3"),
        QStringLiteral("- Primo carattere di DESCRIZIONE2 della CLASSIFICAZIONE6"),
        QStringLiteral("- Primi 2 carattere di DESCRIZIONE2 della CLASSIFICAZIONE5"),
        QStringLiteral("- Primi 2 carattere di DESCRIZIONE2 della CLASSIFICAZIONE2"),
        QString(),
        QStringLiteral("Viene eseguito un controllo articolo per articolo per verificare che tutte e 6 le classificazioni "
                       "siano valorizzate e che ogni classificazione coinvolta abbia la sigla in DESCRIZIONE2."),
        QString(),
        QStringLiteral("Dopo che un articolo è stato duplicato, INFO1 viene valorizzato con \"++\""),
    }
        .join(QStringLiteral("\r\n"));
}

void TDuplicaArtForm::ButtonHelpClick() { Informazione(TestoAiuto(), this); }

void TDuplicaArtForm::ButtonChiudiClick() { close(); }

} // namespace warf
