/*
 * Lets the user look up the parties that occur on the delivery documents of one line, by part of
 * their name. A single dialog serves issuers and recipients; a Variante supplies the table, the
 * columns and the titles that differ. Typing restarts a timer, Enter skips the wait, and both end
 * in AggiornaRicerca, which rebuilds the statement and reopens QueryRicerca. After mrOk the caller
 * reads the current row through CodiceScelto and CliForScelto.
 */
#include "documents/core/lookup/PartiDDT.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// In order: document table, column of the party's code, column of LINEE with the kind of party,
// start of the caption, object name. The caption text ends in a blank because the line's name is
// appended to it.
const TRicercaPartiDDTForm::Variante kEmittenti{"DDT", "CODICEEMITTENTE", "TIPOPERSONAEMITTENTE",
                                                "Ricerca emittenti linea ", "REmittentiDDTForm"};
const TRicercaPartiDDTForm::Variante kDestinatari{"DDTCAR", "CODICEDESTINATARIO", "TIPOPERSONADESTINATARIO",
                                                  "Ricerca destinatari linea ", "RDestinatariDDTForm"};

// One branch of the search: the parties of one kind, with their name from
// the register of that kind.
QString ramo(const TRicercaPartiDDTForm::Variante& v, const char* tipo, const char* anagrafica, bool filtro)
{
    const QString col = QString::fromLatin1(v.colonna);
    // The kind of party comes from the line, failing that from the document type, failing that it
    // is 'C'. A line with NULL there and a document type of 'F' thus lands in the 'F' branch
    // alone. A code missing from the register is still listed, with a NULL name.
    QString s = QStringLiteral("SELECT '%1' AS CLIFOR, A1.%2, D1.RAGSOC FROM %3 A1 "
                               "JOIN LINEE B1 ON (A1.LINEA=B1.NOME) "
                               "LEFT JOIN TIPIDOC C1 ON (A1.TIPODOCUMENTO=C1.TIPODOCUMENTO) "
                               "LEFT JOIN %4 D1 ON (A1.%2=D1.CODICE) "
                               "WHERE (A1.LINEA=:LINEA) AND (A1.%2 IS NOT NULL) "
                               "AND (COALESCE(B1.%5,COALESCE(C1.COLLEGATOACLIOFOR,'C'))='%1')")
                    .arg(QString::fromLatin1(tipo), col, QString::fromLatin1(v.tabella), QString::fromLatin1(anagrafica),
                         QString::fromLatin1(v.tipoPersona));
    // With a filter, parties without a register name disappear too, because the test on a NULL
    // name is not true.
    if (filtro) s += QStringLiteral(" AND (D1.RAGSOC CONTAINING :RAGSOC)");
    // Reduces the documents to one row per party: fifty documents of the same issuer give one
    // line.
    s += QStringLiteral(" GROUP BY A1.%1, D1.RAGSOC").arg(col);
    return s;
}

} // namespace

TRicercaPartiDDTForm::TRicercaPartiDDTForm(const Variante& v, QWidget* owner, TDataModuleLert** slotModulo,
                                           const QString& linea)
    : plat::Dialog(owner), v_(v), slot_(slotModulo), linea_(linea)
{
    setObjectName(QString::fromLatin1(v.nomeOggetto));
    setCaption(QString::fromLatin1(v.titolo) + linea);
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    TTabXForm* ctx = (*slot_)->Contesto();
    QueryRicerca.setDatabase(&ctx->IBDatabase1);
    QueryRicerca.setTransaction(&ctx->IBTransaction1);

    auto* v1 = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    ButtonRagSoc = PulsanteDialogo(this, QStringLiteral("Rag. Soc."), "ButtonRagSoc", false);
    ButtonRagSoc->setFlat(true);
    ButtonRagSoc->setFocusPolicy(Qt::NoFocus);
    EditRagSoc = new QLineEdit(this);
    EditRagSoc->setObjectName(QStringLiteral("EditRagSoc"));
    EditRagSoc->setMaxLength(64);
    EditRagSoc->installEventFilter(this);
    alto->addWidget(ButtonRagSoc);
    alto->addWidget(EditRagSoc, 1);
    v1->addLayout(alto);
    GridRicerca = new QTableView(this);
    GridRicerca->setObjectName(QStringLiteral("GridRicerca"));
    GridRicerca->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRicerca->setSelectionMode(QAbstractItemView::SingleSelection);
    GridRicerca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRicerca->verticalHeader()->hide();
    ModelloRicerca = new plat::DatasetModel(&QueryRicerca, this);
    plat::bindTableView(GridRicerca, ModelloRicerca);
    v1->addWidget(GridRicerca, 1);
    PulsantiConfermaAnnulla(this, v1, ButtonRitorna, QStringLiteral("Ritorna"), "ButtonRitorna", ButtonChiudi,
                            QStringLiteral("Chiudi"), "ButtonChiudi");
    resize(560, 400);
    // Ritorna closes with mrOk without checking for a row, so the caller must be ready for an
    // empty code.
    setButtonModalResult(ButtonRitorna, plat::mrOk);
    setButtonModalResult(ButtonChiudi, plat::mrCancel);

    TimerRicerca = new QTimer(this);
    TimerRicerca->setObjectName(QStringLiteral("TimerRicerca"));
    TimerRicerca->setInterval(200);
    // The timer repeats, so its handler stops it before searching. Otherwise the search would run
    // again every 200 ms, even while an error message is open.
    TimerRicerca->setSingleShot(false);
    connect(TimerRicerca, &QTimer::timeout, this, [this] {
        TimerRicerca->stop();
        AggiornaRicerca();
    });
    // start() on a running timer begins the interval anew: keys at 0, 100 and 180 ms lead to one
    // search at about 380 ms.
    connect(EditRagSoc, &QLineEdit::textChanged, this, [this] { TimerRicerca->start(); });
    connect(ButtonRagSoc, &QPushButton::clicked, this, [this] { EditRagSoc->setFocus(); });
    EditRagSoc->setFocus();
    // The first search has no filter and lists all parties of the line.
    plat::runGuarded([this] { AggiornaRicerca(); }, this);
}

bool TRicercaPartiDDTForm::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the name runs the search at once instead of closing.
    if (o == EditRagSoc && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Drops a pending timer run, which would repeat the same search.
            TimerRicerca->stop();
            AggiornaRicerca();
            // Reports the key as handled, so it does not travel on to the dialog.
            return true;
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

void TRicercaPartiDDTForm::AggiornaRicerca()
{
    // Stored names carry "´" where a quote was typed: the name is matched
    // in that form.
    QString nome = EditRagSoc->text().trimmed();
    nome.replace(QLatin1Char('\''), QChar(0x00B4));
    const bool filtro = !nome.isEmpty();
    const QString sql = QStringLiteral("SELECT CLIFOR, %1, RAGSOC FROM (").arg(QString::fromLatin1(v_.colonna)) +
                        ramo(v_, "C", "CLIENTI", filtro) + QStringLiteral(" UNION ") + ramo(v_, "F", "FORNITO", filtro) +
                        QStringLiteral(") ORDER BY RAGSOC, CLIFOR");
    // The line occurs in both branches of the union but is one named parameter. RAGSOC is added
    // only together with the condition that uses it, so statement and parameters stay in step.
    ParametriSql par{{QStringLiteral("LINEA"), linea_}};
    if (filtro) par.push_back({QStringLiteral("RAGSOC"), nome});
    // Closed before the length test, so an early return leaves an empty result and not the rows of
    // the previous search.
    QueryRicerca.close();
    // No line has a longer name: nothing can match.
    if (linea_.size() > 10) return;
    try {
        (*slot_)->Contesto()->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(QueryRicerca, sql, par);
        QueryRicerca.open();
    } catch (...) {
        // The error is shown here and goes no further, since this also runs from timer and key
        // events. With the query closed, campoScelto returns an empty text.
        QueryRicerca.close();
        plat::messageDlg(QStringLiteral("Errore nella ricerca\n\n") + plat::exceptionText(std::current_exception()),
                         plat::MsgType::Error, plat::mbOK, 0, this);
    }
}

// Reads the row the query stands on; a closed or empty result gives an empty text and no error.
QString TRicercaPartiDDTForm::campoScelto(const QString& nome)
{
    if (!QueryRicerca.active() || QueryRicerca.isEmpty()) return QString();
    return QueryRicerca.fieldByName(nome).asString();
}

QString TRicercaPartiDDTForm::CodiceScelto() { return campoScelto(QString::fromLatin1(v_.colonna)); }

// Gives 'C' for a code from CLIENTI and 'F' for one from FORNITO. The caller needs it together
// with the code to know which register to look in.
QString TRicercaPartiDDTForm::CliForScelto() { return campoScelto(QStringLiteral("CLIFOR")); }

TREmittentiDDTForm::TREmittentiDDTForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& linea)
    : TRicercaPartiDDTForm(kEmittenti, owner, slotModulo, linea)
{
}

TRDestinatariDDTForm::TRDestinatariDDTForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& linea)
    : TRicercaPartiDDTForm(kDestinatari, owner, slotModulo, linea)
{
}

} // namespace warf
