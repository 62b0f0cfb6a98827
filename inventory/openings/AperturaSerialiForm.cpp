/*
 * Copies the serials behind each article's opening stock, with their movements, from ANASERMAGOLD
 * and MOVSERMAGOLD into ANASERMAG and MOVSERMAG. The button's handler checks the permission, the
 * connection and the typed causals, then hands one transaction to the copying method. That method
 * reads the stock from INISERMAG, takes as many of the article's serials as there are units and
 * writes them one at a time. Each insert is committed or undone by itself while the transaction
 * stays open, so a failing row is logged and the run goes on. A serial already in the new archive
 * is skipped, which lets the procedure be started again.
 */
#include "inventory/openings/AperturaSerialiForm.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "inventory/windows/FinestraElaborazione.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

using finestra_elaborazione::InCorso;

namespace {

// The opening causal of the serial movements.
const QString kCausaleApertura = QStringLiteral("APE");

// The columns of a table in their order.
QStringList colonne(plat::Database& db, plat::Transaction& tr, const QString& tabella)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T "
                                     "ORDER BY RDB$FIELD_POSITION"),
                      {{QStringLiteral("T"), tabella}});
    // The names are later joined into an INSERT as text, where parameters cannot be used, so each
    // one goes through checkedIdentifier first.
    QStringList l;
    for (s.execQuery(); !s.eof(); s.next()) l << checkedIdentifier(s.field(0).asString());
    s.close();
    // A table without columns does not exist. Throwing here lets callers use this function as an
    // existence check too.
    if (l.isEmpty()) throw std::runtime_error(QStringLiteral("Tabella %1 non trovata").arg(tabella).toStdString());
    return l;
}

// The length in characters of a text column; 0 when the column is not
// there or has none.
int lunghezzaColonna(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& colonna)
{
    // The length belongs to the field definition in RDB$FIELDS, which the column refers to through
    // RDB$FIELD_SOURCE; hence the join.
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                                     "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :T AND "
                                     "R.RDB$FIELD_NAME = :C"),
                      {{QStringLiteral("T"), tabella}, {QStringLiteral("C"), colonna}});
    s.execQuery();
    const int n = s.eof() ? 0 : s.field(0).asInteger();
    s.close();
    return n;
}

// The values of the current row of `s` for the columns of the target, by
// position; the causal column (when given) gets the opening causal when
// empty.
ParametriSql valoriRiga(const plat::Statement& s, const QStringList& destinazione, int colonnaCausale = -1)
{
    // Columns are matched by position, not by name: the first source column goes to the first
    // target column, so both tables must list them in the same order. Extra source columns are
    // dropped, and target columns beyond the source get NULL.
    ParametriSql p;
    for (int i = 0; i < destinazione.size(); ++i) {
        QVariant v = i < s.fieldCount() ? ValoreCopiato(s.field(i).v) : QVariant();
        // With the default -1 no column matches and nothing is filled in. With 2, an empty third
        // column becomes "APE".
        if (i == colonnaCausale && v.isNull()) v = kCausaleApertura;
        p.emplace_back(QStringLiteral("P%1").arg(i), v);
    }
    return p;
}

// Columns A and B of table T give "INSERT INTO T (A, B) VALUES (:P0, :P1)". The numbered names are
// those valoriRiga gives its values, so both must count from 0 over the same list of columns.
QString testoInsert(const QString& tabella, const QStringList& colonne)
{
    QStringList segnaposto;
    for (int i = 0; i < colonne.size(); ++i) segnaposto << QStringLiteral(":P%1").arg(i);
    return QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + colonne.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + segnaposto.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The statement with its values, as the report shows a failed one.
QString testoIstruzione(const QString& sql, const ParametriSql& p)
{
    // Made for reading in the log; the values are not quoted, so the text is no statement to run
    // again.
    QStringList v;
    for (const auto& [nome, valore] : p) v << (valore.isNull() ? QStringLiteral("NULL") : valore.toString());
    return sql + QStringLiteral(" [") + v.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

// Numbers and dates pass unchanged, and a 0 stays 0. Other types become text, and text of blanks
// alone becomes NULL, which is what lets valoriRiga see a blank causal as empty. Text with content
// keeps its outer blanks.
QVariant ValoreCopiato(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return v;
    default: {
        const QString t = v.toString();
        if (t.trimmed().isEmpty()) return QVariant();
        return t;
    }
    }
}

int SerialiDaGiacenza(double giacenza)
{
    // Written as a negation so that NaN, which compares false with everything, gives 0 too.
    if (!(giacenza > 0)) return 0;
    // A stock stored as 2,9999999 is 3 units: the whole part is taken after
    // the engine's own decimals.
    return int(std::floor(giacenza + 1e-6));
}

// Builds the window in code and connects the button. The object names are set by hand, because Qt
// gives none to widgets made this way.
TAperturaSerialiForm::TAperturaSerialiForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TAperturaSerialiForm"));
    resize(640, 480);
    LabelCausali = new QLabel(QStringLiteral("Causali movimenti"), this);
    LabelCausali->setObjectName(QStringLiteral("LabelCausali"));
    // A starting list that the user may change; it is read again from the field at each start.
    EditCausali = new QLineEdit(QStringLiteral("CA,CDI,CGK,CRC,CGC"), this);
    EditCausali->setObjectName(QStringLiteral("EditCausali"));
    LabelCausali->setBuddy(EditCausali);
    Button1 = finestra_elaborazione::Pulsante(this, QStringLiteral("Avvia Apertura"), "Button1", true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label1 = new QLabel(QStringLiteral("Database puntato:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* alto = new QHBoxLayout;
    alto->addWidget(LabelCausali);
    alto->addWidget(EditCausali, 1);
    alto->addWidget(Button1);
    auto* piede = new QHBoxLayout;
    piede->addWidget(Label1);
    piede->addWidget(Label2, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(Memo1, 1);
    v->addLayout(piede);

    connect(Button1, &QPushButton::clicked, this, plat::guarded(
                                                      [this] {
                                                          // A click that arrives while a run is on is dropped,
                                                          // so two runs never share the log and the
                                                          // connection.
                                                          if (inCorso_) return;
                                                          InCorso occupata(inCorso_);
                                                          Button1Click();
                                                      },
                                                      this));
    ComandiScrittura({Button1});
    // Comes last because it writes into Label2, which has to exist.
    Inizializzazione();
}

TAperturaSerialiForm::~TAperturaSerialiForm() = default;

// The cast is unchecked: the window must be opened on a slot that holds a TDataModuleWarf.
TDataModuleWarf* TAperturaSerialiForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// The running procedure writes into this window's log, so the window refuses to close until it is
// over.
bool TAperturaSerialiForm::canClose() { return !inCorso_; }

void TAperturaSerialiForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    ImpostaTitolo(QStringLiteral("Apertura Seriali"));
    Label2->setText(Contesto()->GetV(QStringLiteral("ArchivioListino")));
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = dm->SitAperturaSerialiForm;
}

void TAperturaSerialiForm::riga(const QString& testo)
{
    Memo1->appendPlainText(testo);
    // Keeps the newest line in view during a long run.
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

// Runs from the checks to the final log line and ends the transaction on each path that started
// one. Errors in single rows are dealt with in apertura; what reaches the handler here stops the
// whole run.
void TAperturaSerialiForm::Button1Click()
{
    if (!ModificaConsentita()) return;
    plat::Database& db = Contesto()->IBDatabase2;
    // Tested before the transaction is made, as that needs a connected database.
    if (!db.connected()) {
        Avviso(QString::fromUtf8("Attenzione: il database puntato non è collegato.\r\n"
                                 "Controllare il parametro \"Directory listino\" dell'utente."));
        return;
    }
    plat::Transaction tr(&db);
    // A snapshot view that does not wait on locks: a row held by another transaction gives an
    // error at once. The parameters have to be set before the start.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    // A code longer than the movements' causal can match none of them: it
    // is a typing slip, told before anything is copied.
    const int lunghezza = lunghezzaColonna(db, tr, QStringLiteral("MOVSERMAGOLD"), QStringLiteral("CAUSALE"));
    for (const QString& c : CausaliDaTesto(EditCausali->text())) {
        // A length of 0 means the column was not found or has none, and the check is skipped. With
        // a length of 3, "CGC" passes and "CGCX" is refused.
        if (lunghezza > 0 && c.size() > lunghezza) {
            // Ended before the message, so that no transaction stays open while the user reads it.
            tr.rollback();
            Avviso(QStringLiteral("La causale \"%1\" è più lunga delle causali dei movimenti (al massimo %2 caratteri): "
                                  "correggere le causali movimenti")
                       .arg(c)
                       .arg(lunghezza));
            EditCausali->setFocus();
            return;
        }
    }
    Memo1->clear();
    riga(QStringLiteral("Avvio Procedura"));
    try {
        apertura(db, tr);
        // Closes the transaction; the copied rows were already committed one by one.
        tr.commit();
    } catch (const std::exception&) {
        // What was copied until then stays (each row was committed).
        const QString testo = plat::exceptionText(std::current_exception());
        // The failure may have ended the transaction already. If the rollback fails as well, the
        // transaction is ended by force, and the log line and the message still reach the user.
        if (tr.inTransaction()) {
            try {
                tr.rollback();
            } catch (...) {
                tr.forceEnd();
            }
        }
        riga(QStringLiteral("Procedura interrotta"));
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura dei seriali"), testo));
        return;
    }
    riga(QStringLiteral("Procedura Terminata"));
}

// Everything that can stop the run as a whole, such as a missing table or key column, is looked at
// before the first write. After that come the articles one by one, each with its serials, their
// movements and its summary lines.
void TAperturaSerialiForm::apertura(plat::Database& db, plat::Transaction& tr)
{
    const QStringList colonneAna = colonne(db, tr, QStringLiteral("ANASERMAG"));
    const QStringList colonneMov = colonne(db, tr, QStringLiteral("MOVSERMAG"));
    // The list of columns is not used for these two: the calls are here to throw when a source
    // table is missing.
    colonne(db, tr, QStringLiteral("ANASERMAGOLD"));
    colonne(db, tr, QStringLiteral("MOVSERMAGOLD"));
    const int posSerialeAna = colonneAna.indexOf(QStringLiteral("CODICESERIALE"));
    int posCausale = colonneMov.indexOf(QStringLiteral("CAUSALE"));
    // Without a column of that name, the third one is taken as the causal.
    if (posCausale < 0) posCausale = 2;
    if (posSerialeAna < 0) throw std::runtime_error("ANASERMAG senza CODICESERIALE");
    const QString insAna = testoInsert(QStringLiteral("ANASERMAG"), colonneAna);
    const QString insMov = testoInsert(QStringLiteral("MOVSERMAG"), colonneMov);

    // The causals reach the selection as parameters, never as text.
    const QStringList causali = CausaliDaTesto(EditCausali->text());
    // Movements without a causal are copied whatever the user typed. With "CA,CDI" the filter goes
    // on with " OR CAUSALE = :C0 OR CAUSALE = :C1"; with no causals it stays as it is here.
    QString filtroCausali = QStringLiteral("CAUSALE IS NULL OR TRIM(CAUSALE) = ''");
    ParametriSql parCausali;
    for (int i = 0; i < causali.size(); ++i) {
        filtroCausali += QStringLiteral(" OR CAUSALE = :C%1").arg(i);
        parCausali.emplace_back(QStringLiteral("C%1").arg(i), causali[i]);
    }

    struct Iniziale {
        QString codice;
        int quantita;
    };
    std::vector<Iniziale> iniziali;
    {
        // The stock is read to the end and the statement closed before the copying starts, so no
        // open cursor is in the way of the commits below.
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT CODICEARTICOLO, GIACENZAINIZIALE FROM INISERMAG WHERE GIACENZAINIZIALE > 0 "
                                "ORDER BY CODICEARTICOLO"));
        for (s.execQuery(); !s.eof(); s.next())
            iniziali.push_back({s.field(0).asString(), SerialiDaGiacenza(s.field(1).asFloat())});
        s.close();
    }

    for (const Iniziale& ini : iniziali) {
        // A stock of 0.4 passes the query's test for more than zero but holds no whole unit.
        if (ini.quantita <= 0) continue;
        // The article's newest serials, read whole before any write.
        struct Seriale {
            QVariant codice;
            bool presente;
            ParametriSql valori;
        };
        std::vector<Seriale> seriali;
        {
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT * FROM ANASERMAGOLD WHERE CODICEARTICOLO = :COD "
                                             "ORDER BY CODICESERIALE DESC"),
                              {{QStringLiteral("COD"), ini.codice}});
            // The position is asked for only after the query has run; the lambda keeps the two in
            // that order.
            const int posSeriale = [&] {
                s.execQuery();
                return s.fieldIndex(QStringLiteral("CODICESERIALE"));
            }();
            // A serial counts as present when the column is missing or NULL; only a 0 marks it as
            // unloaded.
            const int posPresente = s.fieldIndex(QStringLiteral("PRESENTE"));
            // Stops at the opening quantity: with 3 units and 10 serials, the three highest codes
            // are taken. With fewer serials than units, all of them are.
            for (; !s.eof() && int(seriali.size()) < ini.quantita; s.next())
                seriali.push_back({s.field(posSeriale).v,
                                   posPresente < 0 || s.field(posPresente).isNull() || s.field(posPresente).asInteger() != 0,
                                   valoriRiga(s, colonneAna)});
            s.close();
        }

        int scaricati = 0, giaPresenti = 0, copiati = 0;
        for (const Seriale& ser : seriali) {
            {
                plat::Statement c(&db, &tr);
                // The lookup is by serial alone, without the article, so a serial found under
                // another article counts as present too.
                ImpostaIstruzione(c, QStringLiteral("SELECT COUNT(*) FROM ANASERMAG WHERE CODICESERIALE = :S"),
                                  {{QStringLiteral("S"), ser.codice}});
                c.execQuery();
                const bool presente = c.field(0).asInteger() > 0;
                c.close();
                if (presente) {
                    ++giaPresenti;
                    // Skips the movements as well, so a new start does not write them a second
                    // time.
                    continue;
                }
            }
            ++copiati;
            if (!ser.presente) ++scaricati;
            try {
                plat::Statement s(&db, &tr);
                ImpostaIstruzione(s, insAna, ser.valori);
                s.execQuery();
                s.close();
                // Commits this row but keeps the transaction usable for the next statement, so a
                // later failure cannot undo it.
                tr.commitRetaining();
            } catch (const std::exception&) {
                // Undoes just the failed insert, since all before it is committed, and keeps the
                // transaction open for the reads that follow.
                tr.rollbackRetaining();
                riga(QStringLiteral("Errore SQL nel prodotto:") + QLatin1Char(' ') + testoIstruzione(insAna, ser.valori) +
                     QLatin1Char(' ') + plat::exceptionText(std::current_exception()));
            }

            // Read whole before the inserts, because each of those ends in a commit or a rollback.
            std::vector<ParametriSql> movimenti;
            {
                plat::Statement s(&db, &tr);
                ParametriSql p = parCausali;
                // The serial joins the causal parameters in a copy, so parCausali stays the same
                // for the next serial.
                p.emplace_back(QStringLiteral("S"), ser.codice);
                ImpostaIstruzione(s,
                                  QStringLiteral("SELECT * FROM MOVSERMAGOLD WHERE CODICESERIALE = :S AND (") +
                                      filtroCausali + QLatin1Char(')'),
                                  p);
                // The causal position is passed here and not for the serials, so only movements
                // get "APE" in place of an empty causal.
                for (s.execQuery(); !s.eof(); s.next()) movimenti.push_back(valoriRiga(s, colonneMov, posCausale));
                s.close();
            }
            for (const ParametriSql& m : movimenti) {
                try {
                    plat::Statement s(&db, &tr);
                    ImpostaIstruzione(s, insMov, m);
                    s.execQuery();
                    s.close();
                    // Each movement is committed by itself too, so one that fails leaves the
                    // serial's other movements in place.
                    tr.commitRetaining();
                } catch (const std::exception&) {
                    tr.rollbackRetaining();
                    riga(QStringLiteral("Errore SQL nel movimento:") + QLatin1Char(' ') + testoIstruzione(insMov, m) +
                         QLatin1Char(' ') + plat::exceptionText(std::current_exception()));
                }
            }
        }

        const QString articolo = QStringLiteral("Per il codice articolo ") + ini.codice;
        if (giaPresenti > 0)
            riga(articolo + QStringLiteral(" sono già presenti ") + QString::number(giaPresenti) +
                 QStringLiteral(" seriali nel nuovo archivio: non copiati di nuovo"));
        // An article whose serials were all copied before has nothing more
        // to say.
        if (copiati == 0 && giaPresenti > 0) continue;
        // The two summaries exclude each other: the remaining serials are reported only when none
        // of those taken was already unloaded. An article for which no serial was found gets
        // neither line.
        if (scaricati > 0) {
            riga(articolo + QStringLiteral(" sono stati presi ") + QString::number(scaricati) +
                 QString::fromUtf8(" seriali già scaricati"));
        } else if (!seriali.empty()) {
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s, QStringLiteral("SELECT SUM(PRESENTE) FROM ANASERMAGOLD WHERE CODICEARTICOLO = :COD"),
                              {{QStringLiteral("COD"), ini.codice}});
            s.execQuery();
            // SUM gives NULL when it has no value to add; that is read as 0 and no line is
            // written.
            const qint64 somma = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asInt64();
            s.close();
            if (somma > 0)
                riga(articolo + QStringLiteral(" sono stati avanzati ") + QString::number(somma) +
                     QStringLiteral(" seriali non scaricati"));
        }
    }
}

} // namespace warf
