/*
 * Finds out whether the serials given to a launch's products are used elsewhere, and asks the user
 * to confirm the cancel. AnalizzaSerialiLancio collects the serials, searches the document tables
 * and, in the advanced mode, the stock movements, and sets InUso at the first hit. The dialog runs
 * it in its constructor, so its lists and buttons are already settled when it is shown. With InUso
 * set, the button that accepts is hidden and the dialog can only be dismissed.
 */
#include "production/lancio/RiepAnnProd.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// One kind of document to search: the text that opens its line, its row table, its header table,
// and the row column that holds the header's ID. These names are joined into the SQL as
// identifiers, so they must remain constants of the program.
struct TipoDocumento {
    const char *prefisso, *righe, *testata, *colonna;
    bool avanzato;   // looked into by the advanced summary too
};

// The order here is the order of the documents in the summary, since the tables are searched one
// after the other.
constexpr TipoDocumento kDocumenti[] = {
    {"- DDT linea: ", "RIGHEDDT", "DDT", "CODICEDOCUMENTO", true},
    {"- DDT Car. linea: ", "RIGHEDDTCAR", "DDTCAR", "CODICEDOCUMENTO", true},
    {"- FT. linea: ", "RIGHE", "FATTURE", "CODICEFATTURA", true},
    {"- FT. Car. linea: ", "RIGHEFATTURECAR", "FATTURECAR", "CODICEFATTURA", false},
    {"- Ord. Forn. linea: ", "RIGHEORDF", "ORDF", "CODICEDOCUMENTO", true},
    {"- Ord. Cli. linea: ", "RIGHEORDC", "ORDC", "CODICEDOCUMENTO", true},
};

QString virgolette(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
QString data(const plat::Statement& s, int i)
{
    // A missing date becomes empty text, so the summary line is still built.
    return s.field(i).isNull() ? QString() : s.field(i).asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Looks the table up in the Firebird system catalogue. The comparison is by exact case, so the
// name has to be given in capitals, as the table above does.
bool esisteTabella(plat::Database& db, plat::Transaction& tr, const char* nome)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"),
                      {{QStringLiteral("T"), QString::fromLatin1(nome)}});
    s.execQuery();
    return !s.eof();
}

} // namespace

// Reads the launch and fills the three lists. A launch without serials comes back with empty lists
// and InUso false, which leaves the cancel open to the user.
RiepilogoSeriali AnalizzaSerialiLancio(plat::Database& db, qint64 codice, bool avanzato)
{
    RiepilogoSeriali r;
    plat::Transaction tr(&db);
    // Read-only, and with rec_version the query takes the latest committed version of a row that
    // another user is changing instead of stopping on it.
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};
    tr.start();
    try {
        {
            // The inner block destroys the statement before the transaction is ended below; the
            // later statements are scoped in the same way.
            plat::Statement s(&db, &tr);
            // The left join keeps a product whose article is no longer in ANAMAG, with an empty
            // description. COALESCE lets a NULL extension match an empty one, and the comparison
            // with '' also drops NULL serials, because it is not true for them.
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT TRIM(R.SERIALE), R.ARTICOLO, A.DESCRIZIONE1 FROM RSTOPRODUZ R LEFT JOIN "
                                             "ANAMAG A ON A.CODICE = R.ARTICOLO AND COALESCE(A.ESTENSIONE, '') = "
                                             "COALESCE(R.ESTENSIONE, '') WHERE R.CODICEPRODUZ = :L AND TRIM(R.SERIALE) <> '' "
                                             "ORDER BY R.NRIGA"),
                              {{QStringLiteral("L"), codice}});
            for (s.execQuery(); !s.eof(); s.next()) {
                r.Seriali << QStringLiteral("- ") + s.field(0).asString() + QStringLiteral(" cod. art.: ") +
                             virgolette(s.field(1).asString()) + QStringLiteral(", descr.: ") +
                             virgolette(s.field(2).asString());
            }
        }
        QStringList seriali;
        {
            plat::Statement s(&db, &tr);
            // Read again without the article join, so there is one search key for each product row
            // whatever the join above returns.
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT TRIM(SERIALE) FROM RSTOPRODUZ WHERE CODICEPRODUZ = :L AND TRIM(SERIALE) "
                                             "<> '' ORDER BY NRIGA"),
                              {{QStringLiteral("L"), codice}});
            for (s.execQuery(); !s.eof(); s.next()) seriali << s.field(0).asString();
        }
        for (const TipoDocumento& t : kDocumenti) {
            // With avanzato set, this passes over the one entry marked false, the FATTURECAR
            // invoices.
            if (avanzato && !t.avanzato) continue;
            // An archive may lack some of these tables; the kind is then passed over, where the
            // query would have failed.
            if (!esisteTabella(db, tr, t.righe) || !esisteTabella(db, tr, t.testata)) continue;
            plat::Statement s(&db, &tr);
            // A serial counts as used if it is the row's own serial or appears anywhere in the
            // row's note. CONTAINING ignores case and matches parts of words, so "A1" is also
            // found in a note with "a12". The join yields a line for each matching row, so a
            // document with two such rows is listed twice.
            const QString sql = QStringLiteral("SELECT T.LINEA, T.DATADOCUMENTO, T.NDOCUMENTO, T.ID FROM %1 T JOIN %2 R ON "
                                               "R.%3 = T.ID WHERE R.SERIALE = :S OR R.NOTE CONTAINING :S ORDER BY T.LINEA, "
                                               "T.DATADOCUMENTO, T.NDOCUMENTO")
                                    .arg(QLatin1String(t.testata), QLatin1String(t.righe), QLatin1String(t.colonna));
            for (const QString& seriale : seriali) {
                ImpostaIstruzione(s, sql, {{QStringLiteral("S"), seriale}});
                for (s.execQuery(); !s.eof(); s.next()) {
                    r.Documenti << QString::fromLatin1(t.prefisso) + virgolette(s.field(0).asString()) +
                                       QStringLiteral(" del ") + data(s, 1) + QStringLiteral(" n° ") +
                                       virgolette(s.field(2).asString()) + QStringLiteral(" (ID ") + s.field(3).asString() +
                                       QLatin1Char(')');
                    r.InUso = true;
                }
                // The statement runs again for the next serial, so its cursor is closed first.
                s.close();
            }
        }
        if (avanzato) {
            plat::Statement s(&db, &tr);
            // Movements of the launch itself carry its reference in INFO1 and are left out: for
            // launch 57 that is "RIFL57". IS DISTINCT FROM keeps the movements with a NULL INFO1,
            // which a plain <> would drop.
            const QString sql = QStringLiteral("SELECT CAUSALE, DATA, NOMEOPERAZIONE, ID, MAGAZZINO FROM MOVMAG WHERE "
                                               "NUMEROSERIALE = :S AND INFO1 IS DISTINCT FROM :R ORDER BY DATA, ID");
            for (const QString& seriale : seriali) {
                ImpostaIstruzione(s, sql,
                                  {{QStringLiteral("S"), seriale}, {QStringLiteral("R"), QStringLiteral("RIFL") + QString::number(codice)}});
                for (s.execQuery(); !s.eof(); s.next()) {
                    r.Movimenti << QStringLiteral("- Cau.: ") + virgolette(s.field(0).asString()) + QStringLiteral(" del ") +
                                       data(s, 1) + QStringLiteral(" su mag. ") + s.field(4).asString() +
                                       QStringLiteral(" (") + virgolette(s.field(2).asString()) + QStringLiteral(", ID ") +
                                       s.field(3).asString() + QLatin1Char(')');
                    r.InUso = true;
                }
                s.close();
            }
        }
    } catch (...) {
        // The transaction is ended on failure as well as on success, and the exception goes on to
        // the caller.
        tr.forceEnd();
        throw;
    }
    tr.forceEnd();
    return r;
}

// Builds both forms of the confirmation: the public constructor passes false for avanzato, and the
// derived class passes true to get the movements list and its own title and question.
TRiepAnnProdForm::TRiepAnnProdForm(QWidget* owner, TDataModuleLert& dm, const QString& codice, bool avanzato)
    : plat::Dialog(owner)
{
    setObjectName(avanzato ? QStringLiteral("RiepAnnAvProdForm") : QStringLiteral("RiepAnnProdForm"));
    setCaption(avanzato ? QStringLiteral("Conferma annullamento avanzato lancio produzione")
                        : QStringLiteral("Conferma annullamento lancio produzione"));
    setCentredOnScreen(true);
    // The folder is joined to the file path with no separator, so CartellaProgramma has to end
    // with one.
    setIconFile(dm.Contesto()->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    LabelMessaggio = new QLabel(avanzato ? QStringLiteral("Annullare il lancio di produzione effettuato?")
                                         : QStringLiteral("Annullare l'ultimo lancio di produzione effettuato?"),
                                this);
    LabelMessaggio->setObjectName(QStringLiteral("LabelMessaggio"));
    // Makes a read-only list; the parent dialog owns it and deletes it.
    auto memo = [&](const char* nome) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(nome));
        m->setReadOnly(true);
        m->setMinimumSize(560, 90);
        return m;
    };
    auto* l = new QVBoxLayout(this);
    l->addWidget(LabelMessaggio);
    l->addWidget(new QLabel(QStringLiteral("Elenco seriali collegati:"), this));
    l->addWidget(MemoSeriali = memo("MemoSeriali"));
    l->addWidget(new QLabel(QStringLiteral("Elenco documenti che coinvolgono i seriali:"), this));
    l->addWidget(MemoDocumenti = memo("MemoDocumenti"));
    // Without the advanced mode MemoMovimenti stays null, so any use of it needs a check.
    if (avanzato) {
        l->addWidget(new QLabel(QStringLiteral("Elenco movimenti che coinvolgono i seriali:"), this));
        l->addWidget(MemoMovimenti = memo("MemoMovimenti"));
    }
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    // Two cancel buttons for two layouts: this one sits in the middle, between the stretches, and
    // is the one left visible when the cancel is refused. The other stands opposite Ok.
    ButtonCancel2 = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel2->setObjectName(QStringLiteral("ButtonCancel2"));
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* b = new QHBoxLayout;
    b->addWidget(ButtonOk);
    b->addStretch();
    b->addWidget(ButtonCancel2);
    b->addStretch();
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(ButtonCancel2, &QPushButton::clicked, this, [this] { reject(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    {
        // The waiting window lives as long as this block, so it is gone before the lists are
        // filled. If the analysis throws, the exception leaves the constructor and no dialog is
        // shown.
        TInfoElabForm attesa(this);
        attesa.MostraSoloTesto(QStringLiteral("Analisi seriali in corso"));
        Riepilogo = AnalizzaSerialiLancio(dm.Contesto()->IBDatabase1, codice.toLongLong(), avanzato);
    }
    MemoSeriali->setPlainText(Riepilogo.Seriali.join(QLatin1Char('\n')));
    MemoDocumenti->setPlainText(Riepilogo.Documenti.join(QLatin1Char('\n')));
    if (MemoMovimenti) MemoMovimenti->setPlainText(Riepilogo.Movimenti.join(QLatin1Char('\n')));
    // Nothing uses the serials: the question stays with Ok and the cancel button on the right.
    if (!Riepilogo.InUso) {
        ButtonCancel2->hide();
    } else {
        // Something uses them: the question becomes a refusal, and with Ok hidden the remaining
        // button rejects. It also becomes the default, a role Ok had until now.
        LabelMessaggio->setText(QStringLiteral("Impossibile procedere ad annullamento lancio"));
        ButtonOk->hide();
        ButtonCancel->hide();
        ButtonCancel2->setDefault(true);
    }
    // Done last, so that the size follows the final text and the buttons still visible.
    adjustSize();
}

} // namespace warf
