/*
 * Compares the serials on the rows of one document with their records in SERIALI, and can bring
 * the records' starting values into line with the document. The check goes through stages and
 * stops at the first that fails: rows with quantity, serials assigned, serials repeated, then
 * quantities and values. The last stage fills two lists of differences, and the regularisation
 * works from the list of values alone. Each operation runs on a transaction of its own, and the
 * list is emptied once used, so a new regularisation follows a new check.
 */
#include "picking/seriali/CheckSerialiForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// Values read from decimals of different scales: equal when they agree to
// far below the smallest decimal either column keeps.
bool diversi(double a, double b) { return std::fabs(a - b) > 1e-9; }

// Reads null as 0, so a serial with no record in SERIALI, whose joined columns are all null,
// compares as quantity 0 and value 0.
double numero(plat::Statement& s, int i) { return s.field(i).isNull() ? 0.0 : s.field(i).asFloat(); }

} // namespace

// Maps the document type to its row table and columns. "DCAR", with or without spaces around it,
// gives the RIGHEDDTCAR names; anything else, a blank type included, gives the RIGHEFATTURECAR
// ones. These names are joined into the SQL text because identifiers cannot be parameters.
TRigheDocumentoSeriali RigheDocumentoSeriali(const QString& tipo)
{
    if (tipo.trimmed() == QLatin1String("DCAR")) return {"RIGHEDDTCAR", "CODICEDOCUMENTO", "QUANTITAINCIFRE"};
    return {"RIGHEFATTURECAR", "CODICEFATTURA", "QUANTITA"};
}

// Reads nothing from the database: both lists start empty, so the regularise button answers with a
// warning until a check has found value differences.
TCheckSerialiForm::TCheckSerialiForm(QWidget* owner, TDataModuleLert& dm, const QString& idDocumento,
                                     const QString& tipoDocumento)
    : plat::Dialog(owner), DM(dm), IDDocumento(idDocumento), TipoDocumento(tipoDocumento)
{
    setObjectName(QStringLiteral("CheckSerialiForm"));
    setCaption(QStringLiteral("Check seriali"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    setCentredOnScreen(true);

    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setObjectName(QStringLiteral("MemoRiepilogo"));
    MemoRiepilogo->setReadOnly(true);
    ButtonCheck = new QPushButton(QStringLiteral("Check"), this);
    ButtonCheck->setObjectName(QStringLiteral("ButtonCheck"));
    ButtonCheck->setDefault(true);
    ButtonRegolarizza = new QPushButton(QStringLiteral("Regolarizza valori"), this);
    ButtonRegolarizza->setObjectName(QStringLiteral("ButtonRegolarizza"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    setButtonModalResult(ButtonChiudi, plat::mrCancel);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ButtonCheck);
    pulsanti->addWidget(ButtonRegolarizza);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonChiudi);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Riepilogo:"), this));
    l->addWidget(MemoRiepilogo, 1);
    l->addLayout(pulsanti);
    resize(620, 420);

    connect(ButtonCheck, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonCheckClick(); }, this); });
    connect(ButtonRegolarizza, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { ButtonRegolarizzaClick(); }, this); });
}

TCheckSerialiForm::~TCheckSerialiForm() = default;

void TCheckSerialiForm::svuota()
{
    AnomalieQuantita.clear();
    AnomalieValore.clear();
}

void TCheckSerialiForm::riga(const QString& testo) { MemoRiepilogo->appendPlainText(testo); }

// Drops the findings with the window, so that a form shown again starts without differences from
// an earlier check.
void TCheckSerialiForm::onClose(plat::CloseAction&) { svuota(); }

// Empties the lists before anything else, so each early return below leaves nothing to regularise.
// A document with a repeated serial, for instance, stops before the values are compared.
void TCheckSerialiForm::ButtonCheckClick()
{
    MemoRiepilogo->clear();
    svuota();
    const TRigheDocumentoSeriali t = RigheDocumentoSeriali(TipoDocumento);
    const QString tabella = QLatin1String(t.Tabella), documento = QLatin1String(t.ColonnaDocumento),
                  quantita = QLatin1String(t.ColonnaQuantita);
    // An id that is not a number is bound as null. Since "= NULL" matches no row, the count is 0
    // and the user gets the message about no rows with quantity.
    bool numerico = false;
    const qint64 id = IDDocumento.trimmed().toLongLong(&numerico);
    const ParametriSql p{{QStringLiteral("ID"), numerico ? QVariant(id) : QVariant()}};

    TTabXForm* ctx = DM.Contesto();
    // Started anew at each check, so the check sees what others have committed up to this moment.
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.start();
    plat::Statement s(&ctx->IBDatabase1, &tr);

    // The rows with a quantity, and how many of them carry a serial.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT COUNT(*), SUM(IIF(COALESCE(SERIALE, '') <> '', 1, 0)) FROM ") + tabella +
                          QStringLiteral(" WHERE ") + documento + QStringLiteral(" = :ID AND ") + quantita +
                          QStringLiteral(" > 0"),
                      p);
    s.execQuery();
    const qint64 righe = s.field(0).isNull() ? 0 : s.field(0).asInt64();
    // SUM over no rows yields null, not 0, hence the test.
    const qint64 conSeriale = s.field(1).isNull() ? 0 : s.field(1).asInt64();
    s.close();
    // The order picks the right message: with no rows both counts are 0 and the first applies; 3
    // rows with 0 serials give the second; 3 rows with 2 serials give the third. Past this point
    // the rows with a quantity all carry a serial, so blanks cannot show up as repeated below.
    if (righe == 0) return avviso(QStringLiteral("Non sono state trovate righe con quantità"));
    if (conSeriale == 0) return avviso(QStringLiteral("Non sono state trovate righe con seriali"));
    if (conSeriale < righe) return avviso(QStringLiteral("Non tutte le righe con quantità hanno un seriale assegnato"));

    // A serial on several rows, its rows listed in row order: the rows are
    // read sorted and grouped here (the engine's LIST keeps no order).
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT SERIALE, NRIGA FROM ") + tabella + QStringLiteral(" WHERE ") + documento +
                          QStringLiteral(" = :ID AND ") + quantita +
                          QStringLiteral(" > 0 AND SERIALE IN (SELECT SERIALE FROM ") + tabella + QStringLiteral(" WHERE ") +
                          documento + QStringLiteral(" = :ID AND ") + quantita +
                          QStringLiteral(" > 0 GROUP BY SERIALE HAVING COUNT(*) > 1) ORDER BY SERIALE, NRIGA"),
                      p);
    bool ripetuti = false;
    QString seriale;
    QStringList righeSeriale;
    // Writes the line of the serial collected so far and starts an empty group. With no rows
    // collected it does nothing, so it can be called after an empty result.
    auto chiudiSeriale = [&] {
        if (righeSeriale.isEmpty()) return;
        ripetuti = true;
        riga(QStringLiteral("Seriale ") + virgolette(seriale) + QStringLiteral(" ripetuto su più righe (") +
             righeSeriale.join(QLatin1Char(',')) + QLatin1Char(')'));
        righeSeriale.clear();
    };
    // Relies on the sort by serial. Rows A/1, A/4, B/2, B/3 collect 1 and 4; the change to B
    // writes A with (1,4) and starts a new group.
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString questo = s.field(0).asString();
        if (!righeSeriale.isEmpty() && questo != seriale) chiudiSeriale();
        seriale = questo;
        righeSeriale << s.field(1).asString();
    }
    s.close();
    // The last group has no following serial to close it: in that example B with (2,3) is written
    // here.
    chiudiSeriale();
    if (ripetuti) return avviso(QStringLiteral("Rilevate anomalie"));

    // Every row with a serial, whatever its quantity, against its serial.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT A.NRIGA, A.SERIALE, A.") + quantita +
                          QStringLiteral(" AS QTA_RIGA, B.QUANTITA AS QTA_SERIALE, CAST(IIF(COALESCE(A.") + quantita +
                          QStringLiteral(", 0) = 0, 0, COALESCE(A.IMPORTO, 0) / A.") + quantita +
                          QStringLiteral(") AS DECIMAL(15,3)) AS VALORE_RIGA, B.VALORE_INIZIALE AS VALORE_SERIALE, "
                                         "B.V_CHIUSO FROM ") +
                          tabella + QStringLiteral(" A LEFT JOIN SERIALI B ON A.SERIALE = B.SERIALE WHERE A.") + documento +
                          QStringLiteral(" = :ID AND A.SERIALE IS NOT NULL ORDER BY A.NRIGA"),
                      p);
    // The row's value is its amount divided by its quantity, cast to three decimals: 100 over 8
    // gives 12.500. A zero or null quantity gives 0 instead of a division by zero.
    for (s.execQuery(); !s.eof(); s.next()) {
        const int nriga = s.field(0).isNull() ? 0 : s.field(0).asInteger();
        const QString seriale = s.field(1).asString();
        const double qtaRiga = numero(s, 2), qtaSeriale = numero(s, 3);
        const double valoreRiga = numero(s, 4), valoreSeriale = numero(s, 5);
        // The document's figure goes before the serial's in both lists. A difference of 0.001 is
        // recorded, while floating-point noise below 1e-9 is not.
        if (diversi(qtaRiga, qtaSeriale)) AnomalieQuantita.push_back({nriga, seriale, qtaRiga, qtaSeriale});
        if (diversi(valoreRiga, valoreSeriale))
            AnomalieValore.push_back({nriga, seriale, valoreRiga, valoreSeriale, numero(s, 6) == 1});
    }
    s.close();
    // The differences are now held in the two lists, so the transaction can end before they are
    // reported.
    tr.commit();

    for (const auto& a : AnomalieQuantita)
        riga(QStringLiteral("Seriale ") + virgolette(a.Seriale) + QStringLiteral(" con quantità impropria rispetto al documento"));
    for (const auto& a : AnomalieValore)
        riga(QStringLiteral("Seriale ") + virgolette(a.Seriale) + QStringLiteral(" con valore improprio rispetto al documento"));
    if (!AnomalieQuantita.empty() || !AnomalieValore.empty()) return avviso(QStringLiteral("Rilevate anomalie"));
    riga(QStringLiteral("Nessuna anomalia riscontrata"));
    plat::messageDlg(QStringLiteral("Elaborazione terminata"), plat::MsgType::Information, plat::mbOK);
}

// Overwrites VALORE_INIZIALE of each differing serial with the value from its document row.
// Quantity differences are reported by the check but not changed here.
void TCheckSerialiForm::ButtonRegolarizzaClick()
{
    if (AnomalieValore.empty()) return avviso(QStringLiteral("Nessun seriale con valori da regolarizzare"));
    // One serial with closed values refuses the whole operation, not just its own update, and does
    // so before the user is asked to confirm.
    for (const auto& a : AnomalieValore)
        if (a.ValoriChiusi)
            return avviso(QStringLiteral("Regolarizzazione non consentita: il seriale ") + virgolette(a.Seriale) +
                          QStringLiteral(" ha la chiusura valori settata"));
    if (plat::messageDlg(QStringLiteral("Avviare la regolarizzazione valori per ") +
                             FormattaNumeroFormato(QStringLiteral("###,###,##0"), double(AnomalieValore.size())) +
                             QStringLiteral(" seriali?"),
                         plat::MsgType::Confirmation, plat::mbYesNo, plat::mbNo) != plat::mrYes)
        return;

    // Whatever happens from here, a new regularisation needs a new check.
    const std::vector<TInfoValoreSeriale> anomalie = std::move(AnomalieValore);
    // A moved-from vector is valid but its content is unspecified; the clear makes it surely
    // empty.
    AnomalieValore.clear();
    MemoRiepilogo->clear();
    TTabXForm* ctx = DM.Contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    try {
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        // The statement is set once, without values, and run again for each serial with the two
        // parameters replaced.
        ImpostaIstruzione(s, QStringLiteral("UPDATE SERIALI SET VALORE_INIZIALE = :VALORE WHERE SERIALE = :SERIALE"), {});
        for (const auto& a : anomalie) {
            s.setParam(QStringLiteral("VALORE"), a.ValoreRiga);
            s.setParam(QStringLiteral("SERIALE"), a.Seriale);
            s.execQuery();
            // The line appears as soon as the update has run, before the commit. With a document
            // value of 12.5 and a recorded 10, it reports the change from 10 to 12.5.
            riga(QStringLiteral("Valore seriale ") + virgolette(a.Seriale) + QStringLiteral(" regolarizzato (portato da ") +
                 plat::floatToStr(a.ValoreSeriale) + QStringLiteral(" a ") + plat::floatToStr(a.ValoreRiga) +
                 QLatin1Char(')'));
        }
        s.close();
        // One commit covers all the serials: either every update is kept or, through the catch
        // below, none.
        tr.commit();
    } catch (...) {
        // Nothing was kept: the lines of the values written so far go too,
        // so that the summary never reports a value the archive lacks.
        const QString testo = plat::exceptionText(std::current_exception());
        MemoRiepilogo->clear();
        // start() is inside the try as well, so a failure there arrives with no transaction to
        // roll back.
        if (tr.inTransaction()) tr.rollback();
        plat::messageDlg(QStringLiteral("Errore interno durante la regolarizzazione valori seriali") +
                             (testo.isEmpty() ? QString() : QStringLiteral(":\r") + testo),
                         plat::MsgType::Error, plat::mbOK);
        return;
    }
    plat::messageDlg(QStringLiteral("Elaborazione completata"), plat::MsgType::Information, plat::mbOK);
}

} // namespace warf
