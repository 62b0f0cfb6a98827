/*
 * Lists the orders that are still open and cancels the selected one, for two kinds of order that
 * differ only in a descriptor of tables, columns and conditions. Typing in a filter starts a short
 * timer and a click on the status acts at once; both end in Riapri, which closes and opens the
 * query. Opening it runs the beforeOpen handler, which reads the controls, looks up the matching
 * customers and builds the statement anew. A cancellation runs in a write scope of its own and
 * reopens the list after success. The customer lookup and the list share the context's
 * transaction, so it has to be started before the query opens.
 */
#include "custom/seasons/AnnullaOrdineForm.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The warning in ButtonAnnullaClick spells out the same 250, so the two change together.
constexpr int kLunghezzaMotivo = 250;

// The list and the copy both read the orders' table under the alias O. The prefix keeps a column
// such as CODDEST apart from one of the same name in the joined table R.
QStringList conPrefisso(const QStringList& colonne)
{
    QStringList r;
    for (const QString& c : colonne) r << QStringLiteral("O.") + c;
    return r;
}

} // namespace

// "ros" becomes "%ROS%", to be compared with an upper-cased column. An empty text would give "%%",
// which matches every name that is not NULL, so callers leave the condition out in that case.
QString PatternCliente(const QString& testo)
{
    return QStringLiteral("%") + testo.toUpper() + QStringLiteral("%");
}

// The descriptor is built at the first call and lives until the program ends, which the window
// relies on, as it keeps only a reference. Source and copy use the same column names here, so one
// list serves for both.
const TDescrittoreAnnullamento& AnnullamentoStagione()
{
    static const QStringList colonne{
        QStringLiteral("IDSESSIONE"),    QStringLiteral("IDUTENTE"),       QStringLiteral("CODCLI"),
        QStringLiteral("CODDEST"),       QStringLiteral("DATAORAORDINE"),  QStringLiteral("EMAILUTENTE"),
        QStringLiteral("TESTOEMAIL"),    QStringLiteral("NOTEORDINE"),     QStringLiteral("NUMEROORDINE"),
        QStringLiteral("RIFIFORDCONFERMA"), QStringLiteral("ERRORE"),      QStringLiteral("SESSIONERIPR"),
        QStringLiteral("MARCHIO"),       QStringLiteral("STAGIONE"),       QStringLiteral("NRSCAGLIONE"),
        QStringLiteral("AGENTECOMP"),    QStringLiteral("NRFINESTRA"),     QStringLiteral("LUOGOCONTRATTO"),
        QStringLiteral("DATACONTRATTO"), QStringLiteral("LINGUACONTRATTO")};
    // The values follow the order of the struct's fields, so a field added in the middle shifts
    // them. This customer condition has no :CLIENTE of its own; the name appears only when "%1" is
    // replaced by the customer statement.
    static const TDescrittoreAnnullamento d{
        "TAnnullaOdineBexoniForm", "PS_ORDINI", "PS_ORDANNULLATI", colonne, colonne,
        "LEFT JOIN CLIENTI R ON R.CODICE = O.CODCLI",
        "O.CODCLI IN (%1)", false, false, 147};
    return d;
}

const TDescrittoreAnnullamento& AnnullamentoStore()
{
    static const QStringList colonne{
        QStringLiteral("IDSESSIONE"),  QStringLiteral("IDUTENTE"),     QStringLiteral("CODDEST"),
        QStringLiteral("DATAORAORDINE"), QStringLiteral("EMAILUTENTE"), QStringLiteral("TESTOMAIL"),
        QStringLiteral("NOTEORDINE"),  QStringLiteral("NUMEROORDINE"), QStringLiteral("RIFIDORDCONFERMA"),
        QStringLiteral("ERRORE"),      QStringLiteral("SESSIONERIPR"), QStringLiteral("IDAGENTE"),
        QStringLiteral("MAGAZZINO")};
    // The copy's table spells two columns differently: index 5 is TESTOMAIL in the source and
    // TESTOEMAIL in the copy, index 8 RIFIDORDCONFERMA and RIFIFORDCONFERMA. The indexes depend on
    // the order of the list above, so a column inserted before them moves both.
    QStringList copia = colonne;
    copia[5] = QStringLiteral("TESTOEMAIL");
    copia[8] = QStringLiteral("RIFIFORDCONFERMA");
    // A store order matches by its customer's code or by the typed text inside CODDEST itself, so
    // :CLIENTE stays in the statement even when the codes are listed.
    static const TDescrittoreAnnullamento d{
        "TAnnullaOdineBexoniStoreForm", "P_ORDINI", "P_ORDANNULLATISTORE", colonne, copia,
        "LEFT JOIN P_DEST R ON R.CODICE = O.CODDEST AND R.CODICEAGE = CAST(O.IDUTENTE AS VARCHAR(32))",
        "(O.CODDEST IN (%1) OR UPPER(O.CODDEST) LIKE :CLIENTE)", true, true, 160};
    return d;
}

QString TestoListaAnnullamento(const TDescrittoreAnnullamento& d, const TFiltriAnnullamento& f, ParametriSql& p)
{
    // The caller's parameters are dropped first, so that the names bound are exactly those placed
    // in this statement.
    p.clear();
    QStringList colonne = conPrefisso(d.colonne);
    // STATUS is shown just before ERRORE. A descriptor without ERRORE would give index -1 and no
    // valid place to insert, so each one must list it.
    colonne.insert(colonne.indexOf(QStringLiteral("O.ERRORE")), QStringLiteral("O.STATUS"));
    // A NULL status counts as not cancelled. Without COALESCE the comparison with NULL would be
    // unknown and the row would drop out of the list.
    QStringList dove{QStringLiteral("COALESCE(O.STATUS, '') <> 'ANNULLATO'")};
    const QString numero = f.Numero.trimmed();
    if (!numero.isEmpty()) {
        bool intero = false;
        // The flag stays false for "12a" and for a number too large for 64 bits.
        const qint64 n = numero.toLongLong(&intero);
        // A text column is compared with the text as typed, so "007" and "7" are different orders
        // there, while the numeric branch binds 7 for both.
        if (d.numeroTesto) {
            dove << QStringLiteral("O.NUMEROORDINE = :NUMERO");
            p.emplace_back(QStringLiteral("NUMERO"), numero);
        } else if (intero) {
            dove << QStringLiteral("O.NUMEROORDINE = :NUMERO");
            p.emplace_back(QStringLiteral("NUMERO"), n);
        } else {
            // No order has a number that is not one.
            dove << QStringLiteral("1 = 0");
        }
    }
    // An incomplete or impossible date, such as 31/02/2024, sets no condition, so the list stays
    // whole while the user is still typing.
    const QDate data = QDate::fromString(f.Data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (data.isValid()) {
        // The cast drops the time of day, so one date finds the orders of the whole day.
        dove << QStringLiteral("CAST(O.DATAORAORDINE AS DATE) = :DATA");
        p.emplace_back(QStringLiteral("DATA"), data);
    }
    // The text is not trimmed, unlike the number: a single blank is a filter too and finds the
    // names that contain one.
    if (!f.Cliente.isEmpty()) {
        // Contained, with the user's own "%" and "_" as wildcards.
        const QString testo = PatternCliente(f.Cliente);
        QString codici = QString::fromLatin1(kClientiPerNome);
        // A missing list and an empty one mean different things: missing keeps the customer
        // statement, empty means that no customer matched.
        if (f.CodiciCliente) {
            // No code: NULL, which no order's code equals.
            QStringList segnaposti;
            for (const QString& codice : *f.CodiciCliente) {
                // The size before the append numbers the names: CODCLI0, CODCLI1 and so on. Two
                // codes give "O.CODCLI IN (:CODCLI0, :CODCLI1)" for the season orders.
                const QString nome = QStringLiteral("CODCLI%1").arg(segnaposti.size());
                segnaposti << QLatin1Char(':') + nome;
                p.emplace_back(nome, codice);
            }
            codici = segnaposti.isEmpty() ? QStringLiteral("NULL") : segnaposti.join(QStringLiteral(", "));
        }
        const QString condizione = QString::fromLatin1(d.filtroCliente).arg(codici);
        dove << condizione;
        // The pattern is bound only when the finished condition names it. The season condition
        // with a list of codes does not, and the statement would then have a value without a
        // place.
        if (condizione.contains(QLatin1String(":CLIENTE"))) p.emplace_back(QStringLiteral("CLIENTE"), testo);
    }
    if (f.SoloParcheggiati) dove << QStringLiteral("O.STATUS = 'PARCHEGGIATO'");
    // Only the descriptor's constants are joined into the text; what the user typed travels as
    // bound values.
    return QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(", R.RAGSOC FROM ") +
           QString::fromLatin1(d.sorgente) + QStringLiteral(" O ") + QString::fromLatin1(d.nome) + QStringLiteral(" WHERE ") +
           dove.join(QStringLiteral(" AND "));
}

TAnnullaOdineBexoniForm::TAnnullaOdineBexoniForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento,
                                                 const TDescrittoreAnnullamento& descrittore, QWidget* parent)
    : TFinestraStrumento(slotDataModule, strumento, parent), Descrittore(descrittore)
{
    auto* v = new QVBoxLayout(this);
    auto* riquadro = new QGridLayout;
    auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    EditData = campo("EditData");
    EditNumero = campo("EditNumero");
    EditCliente = campo("EditCliente");
    EditMotivo = campo("EditMotivo");
    // With this mask the field's text keeps its slashes even when nothing is typed, so the list
    // statement tests for a valid date and not for an empty text.
    EditData->setInputMask(QStringLiteral("00/00/0000;_"));
    LarghezzaPerCaratteri(EditData, 10);
    LarghezzaPerCaratteri(EditNumero, 10);
    riquadro->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 0);
    riquadro->addWidget(EditData, 1, 0);
    riquadro->addWidget(new QLabel(QStringLiteral("Numero"), this), 0, 1);
    riquadro->addWidget(EditNumero, 1, 1);
    riquadro->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 2);
    riquadro->addWidget(EditCliente, 1, 2);
    RadioGroupStatus = new TGruppoScelte(QStringLiteral("Tipo status"), {QStringLiteral("PARCHEGGIATO"), QStringLiteral("TUTTO")},
                                         {QStringLiteral("PARCHEGGIATO"), QStringLiteral("TUTTO")}, this);
    RadioGroupStatus->setObjectName(QStringLiteral("RadioGroupStatus"));
    // Index 0 is the choice that filtri() reads as "parked only". It is set before the clicks are
    // connected and the query exists for the grid, so it causes no reload.
    RadioGroupStatus->SetItemIndex(0);
    riquadro->addWidget(RadioGroupStatus, 0, 3, 2, 1);
    riquadro->setColumnStretch(2, 1);
    v->addLayout(riquadro);
    GridOrdini = new TZynGrid(this);
    GridOrdini->setObjectName(QStringLiteral("GridOrdini"));
    v->addWidget(GridOrdini, 1);
    auto* sotto = new QHBoxLayout;
    auto* motivo = new QVBoxLayout;
    motivo->addWidget(new QLabel(QStringLiteral("Motivo annullamento"), this));
    motivo->addWidget(EditMotivo);
    sotto->addLayout(motivo, 1);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla ordine"), this);
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    sotto->addWidget(ButtonAnnulla, 0, Qt::AlignBottom);
    sotto->addWidget(ButtonChiudi, 0, Qt::AlignBottom);
    v->addLayout(sotto);

    // Each keystroke restarts the 300 ms, so a word typed quickly reopens the list once, after the
    // last letter.
    Timer1.setInterval(300);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, plat::guarded([this] { Timer1Timer(); }, this));
    for (QLineEdit* e : {EditData, EditNumero, EditCliente})
        connect(e, &QLineEdit::textChanged, this, [this] { Timer1.start(); });
    for (int i = 0; i < RadioGroupStatus->Count(); ++i)
        connect(RadioGroupStatus->Voce(i), &QRadioButton::clicked, this, plat::guarded([this] { RadioGroupStatusClick(); }, this));
    connect(ButtonAnnulla, &QPushButton::clicked, this, plat::guarded([this] { ButtonAnnullaClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    resize(900, 560);

    TTabXForm& c = *Contesto();
    // The query reads in the context's transaction, the same one that filtriConCodici uses for the
    // customers.
    QueryOrdini.setDatabase(&c.IBDatabase1);
    QueryOrdini.setTransaction(&c.IBTransaction1);
    GridOrdini->CodiceProgetto = kProgettoStrumenti;
    GridOrdini->SetSituazione(Descrittore.situazioneGriglia);
    GridOrdini->Utente = c.GetNumUser();
    GridOrdini->TabellaPiccola = true;
    GridOrdini->AbilitaRicerca = true;
    GridOrdini->NomeTabella = QString::fromLatin1(Descrittore.sorgente);
    GridOrdini->DirectoryBin = c.CaricaParametro(QStringLiteral("BinDir")).trimmed();
    GridOrdini->Ditta = c.Ditta;
    // Building the statement here means that each opening takes the filters as they are at that
    // moment. While the grid's own search runs, the query keeps the statement it has. SQLIniziale
    // receives the text with its placeholders, without the values.
    QueryOrdini.beforeOpen = [this](plat::Dataset&) {
        if (GridOrdini->RicercaInCorso()) return;
        ParametriSql p;
        const QString sql = TestoListaAnnullamento(Descrittore, filtriConCodici(), p);
        ImpostaIstruzione(QueryOrdini, sql, p);
        GridOrdini->SQLIniziale = QStringList{sql};
    };
    GridOrdini->SetSorgenteDati(&QueryOrdini);
    ComandiScrittura({ButtonAnnulla});
    // The handler and the grid are in place by now, so the first opening goes the same way as
    // later ones. An exception leaving the constructor would mean no window at all; caught here,
    // it leaves one with an error shown, and a change of filter tries again.
    try {
        Riapri();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Impossibile aprire l'elenco degli ordini"), QString::fromUtf8(e.what())));
    }
}

TAnnullaOdineBexoniForm::~TAnnullaOdineBexoniForm()
{
    // The grid is a child widget, destroyed by the QWidget base after the members of this class,
    // QueryOrdini among them. Detaching it first keeps it from holding a query that is gone.
    GridOrdini->SetSorgenteDati(nullptr);
    QueryOrdini.close();
}

TFiltriAnnullamento TAnnullaOdineBexoniForm::filtri() const
{
    // The values follow the order of the struct's fields. CodiciCliente is left out and so stays
    // unset.
    return TFiltriAnnullamento{EditNumero->text(), EditData->text(), EditCliente->text(), RadioGroupStatus->ItemIndex() == 0};
}

TFiltriAnnullamento TAnnullaOdineBexoniForm::filtriConCodici()
{
    TFiltriAnnullamento f = filtri();
    // Without a customer text there is no customer condition, and the lookup is spared.
    if (f.Cliente.isEmpty()) return f;
    TTabXForm& c = *Contesto();
    plat::Statement st(&c.IBDatabase1, &c.IBTransaction1);
    ImpostaIstruzione(st, QString::fromLatin1(kClientiPerNome),
                      {{QStringLiteral("CLIENTE"), PatternCliente(f.Cliente)}});
    st.execQuery();
    QStringList codici;
    for (; !st.eof(); st.next()) {
        // The test comes before the append, so exactly 1000 codes are still listed. A further row
        // returns the filters without codes, and the condition goes back to looking up the
        // customers itself instead of using a truncated list.
        if (codici.size() >= LimiteCodiciCliente) return f;
        codici << st.field(0).asString();
    }
    st.close();
    // The list is handed over even when empty, which makes the condition match no customer's code.
    f.CodiciCliente = std::move(codici);
    return f;
}

void TAnnullaOdineBexoniForm::Riapri()
{
    QueryOrdini.close();
    // The transaction must be active before open(), because the beforeOpen handler already reads
    // the customers in it.
    Contesto()->IBTransaction1.startIfNeeded();
    QueryOrdini.open();
}

void TAnnullaOdineBexoniForm::Timer1Timer()
{
    // This matters when the method is called directly with the timer still pending, since the list
    // would otherwise reopen a second time.
    Timer1.stop();
    Riapri();
}

void TAnnullaOdineBexoniForm::RadioGroupStatusClick() { Riapri(); }

void TAnnullaOdineBexoniForm::ButtonAnnullaClick()
{
    if (!ModificaConsentita()) return;
    const QString motivo = EditMotivo->text();
    if (motivo.trimmed().isEmpty()) {
        Avviso(QStringLiteral("Specificare un motivo annullamento"));
        return;
    }
    // The limit is checked on the converted text, because that is what gets written. Outer blanks
    // are kept; trimming served only to refuse a blank reason.
    const QString scritto = ApiceAcuto(motivo);
    if (scritto.size() > kLunghezzaMotivo) {
        Avviso(QStringLiteral("Attenzione: il motivo annullamento supera i 250 caratteri"));
        return;
    }
    if (!Conferma(QStringLiteral("Annullare l'ordine selezionato?"))) return;
    // With the list closed or empty the session is a null value. No row equals NULL, so the copy
    // counts 0 rows and the attempt ends in the error branch without marking anything.
    const plat::Field* id =
        QueryOrdini.active() && !QueryOrdini.isEmpty() ? QueryOrdini.findField(QStringLiteral("IDSESSIONE")) : nullptr;
    const QVariant sessione = id ? id->value() : QVariant();
    TTabXForm& c = *Contesto();
    const QString sorgente = QString::fromLatin1(Descrittore.sorgente);
    // The copy and the mark are one: an order is never marked without its
    // copy, nor copied while it stays live.
    bool copiato = false;
    try {
        TAmbitoScrittura ambito(c.IBDatabase1, c.IBTransaction1,
                                Descrittore.debugSql ? QStringLiteral("debug.sql") : QString(),
                                Descrittore.debugSql ? QDir::currentPath() : QString());
        // The two column lists pair by position: for a store order the copy's TESTOEMAIL is filled
        // from O.TESTOMAIL. The four columns added after them match the four values at the end of
        // the SELECT in the same order.
        const qint64 righe = ambito.Esegui(
            QStringLiteral("INSERT INTO ") + QString::fromLatin1(Descrittore.annullati) + QStringLiteral(" (") +
                Descrittore.colonneCopia.join(QStringLiteral(", ")) +
                QStringLiteral(", STATUS, IDOPERATORE, DATAORAANNULLAMENTO, MOTIVOANNULLAMENTO) SELECT ") +
                conPrefisso(Descrittore.colonne).join(QStringLiteral(", ")) +
                QStringLiteral(", 'ANNULLATO', :OPERATORE, CURRENT_TIMESTAMP, :MOTIVO FROM ") + sorgente +
                QStringLiteral(" O WHERE O.IDSESSIONE = :SESSIONE"),
            {{QStringLiteral("OPERATORE"), c.GetNumUser()},
             {QStringLiteral("MOTIVO"), scritto},
             {QStringLiteral("SESSIONE"), sessione}});
        // No row, or more than one, stops here before the UPDATE, and the exception leaves the
        // scope without its Conferma.
        if (righe != 1) throw std::runtime_error("nessun ordine copiato");
        copiato = true;
        ambito.Esegui(QStringLiteral("UPDATE ") + sorgente +
                          QStringLiteral(" SET STATUS = 'ANNULLATO' WHERE IDSESSIONE = :SESSIONE"),
                      {{QStringLiteral("SESSIONE"), sessione}});
        // Confirmed only after both statements have succeeded; an exception from either of them
        // skips this line.
        ambito.Conferma();
    } catch (const std::exception&) {
        // The flag tells which step failed: false up to the copy, true for the mark or the
        // confirmation.
        Errore(copiato ? QStringLiteral("È avvenuto un errore durante l'annullamento dell'ordine")
                       : QStringLiteral("È avvenuto un errore impossibile continuare"));
        return;
    }
    // Reached only after success; the order is now "ANNULLATO" and the list's first condition
    // leaves it out.
    Riapri();
}

// The window is created without a parent widget, so nothing here deletes it and its lifetime is up
// to the caller. The descriptor decides which orders it handles.
TFinestraModulo* CreaAnnullaOrdineBexoni(TDataModuleBase** slot, const TStrumentoCliente& s)
{
    return new TAnnullaOdineBexoniForm(slot, s, AnnullamentoStagione());
}

TFinestraModulo* CreaAnnullaOrdineBexoniStore(TDataModuleBase** slot, const TStrumentoCliente& s)
{
    return new TAnnullaOdineBexoniForm(slot, s, AnnullamentoStore());
}

} // namespace warf
