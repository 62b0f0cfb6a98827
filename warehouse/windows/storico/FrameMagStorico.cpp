/*
 * Shows an article's history: movements, orders or yearly balances, filtered by person, causal,
 * dates and warehouse, and opens the document behind a row. The Istruzione methods read the
 * controls and build SQL with named parameters, and ApriStorico runs it on QueryStorico and
 * records the kind of result in TagStorico. Short lookups share QueryAux, so each one closes it
 * before the next begins. SlotModulo must lead to a context before Inizializza, and Inizializza
 * must run before any query because it attaches the database and fills the lists that turn combo
 * positions into codes.
 */
#include "warehouse/windows/storico/FrameMagStorico.h"

#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/entry/Apertura.h"
#include "framework/ui/grid/ApriQueryTool.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/format/Format.h"
#include "framework/db/TabellaStampa.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

// The parent matters as much as the layout: Qt makes radio buttons with the same parent exclusive,
// so giving each set its own group box keeps the sets independent.
QRadioButton* radio(const QString& t, QWidget* p, QBoxLayout* l)
{
    auto* r = new QRadioButton(t, p);
    l->addWidget(r);
    return r;
}

// A flat button that stands in for a label, so that a click on it can move the focus to its field.
QPushButton* etichetta(const QString& t, QWidget* p)
{
    auto* b = new QPushButton(t, p);
    b->setFlat(true);
    return b;
}

// The kinds of line whose document opens from a movement.
const QStringList kTipiDocumento = {QStringLiteral("DDT"), QStringLiteral("DCAR"), QStringLiteral("FT"),
                                    QStringLiteral("FCAR"), QStringLiteral("ORDC"), QStringLiteral("ORDF"),
                                    QStringLiteral("CORR")};

// The person columns of a movement listing for " Tipo " (0 "Tot.", 1 "Cli.",
// 2 "For.").
QString ColonnePersona(int tipo)
{
    // Each result ends with a comma because the caller appends the article columns directly after
    // it. Type 0 lists both person columns.
    if (tipo == 0) return QStringLiteral("A.CODICECLIENTE,A.CODICEFORNITORE,");
    return tipo == 1 ? QStringLiteral("A.CODICECLIENTE,") : QStringLiteral("A.CODICEFORNITORE,");
}

// The grouping and order of a movement listing.
QString Ordinamento(bool mesi, bool perCausale)
{
    // The GROUP BY repeats the four plain columns that the monthly SELECTs list, so a column added
    // there must be added here too. ANNO and MESE in the order are the aliases those SELECTs
    // define.
    if (mesi)
        return QStringLiteral(" GROUP BY A.CAUSALE,A.MAGAZZINO,EXTRACT(YEAR FROM A.DATA),EXTRACT(MONTH FROM A.DATA)"
                              " ORDER BY ") +
               (perCausale ? QStringLiteral("A.CAUSALE,ANNO,MESE") : QStringLiteral("MAGAZZINO,ANNO,MESE"));
    return QStringLiteral(" ORDER BY ") + (perCausale ? QStringLiteral("A.CAUSALE,A.DATA") : QStringLiteral("A.DATA"));
}

} // namespace

// Builds the controls, sets their starting state and only then connects the signals. No database
// is touched here; the lists stay empty until Inizializza.
TFrameMagStorico::TFrameMagStorico(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameMagStorico"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);

    auto* rigaArt = new QHBoxLayout;
    rigaArt->addWidget(new QLabel(QStringLiteral("Articolo:"), this));
    LabelArticolo = new QLabel(this);
    QFont f = LabelArticolo->font();
    f.setBold(true);
    LabelArticolo->setFont(f);
    rigaArt->addWidget(LabelArticolo, 1);
    LabelTipoPersonaRiga = new QLabel(this);
    LabelNomePersonaRiga = new QLabel(this);
    rigaArt->addWidget(LabelTipoPersonaRiga);
    rigaArt->addWidget(LabelNomePersonaRiga);
    v->addLayout(rigaArt);

    auto* riga1 = new QHBoxLayout;
    auto* gStorico = new QGroupBox(QStringLiteral(" Tipo storico "), this);
    auto* ls = new QHBoxLayout(gStorico);
    RadioMovimenti = radio(QStringLiteral("Movimenti"), gStorico, ls);
    RadioOrdini = radio(QStringLiteral("Ordini"), gStorico, ls);
    // The default choices are made before the connections further down, so they do not run
    // handlers that would query a database not yet attached.
    RadioMovimenti->setChecked(true);
    riga1->addWidget(gStorico);

    auto* gTipo = new QGroupBox(QStringLiteral(" Tipo "), this);
    GruppoTipo = gTipo;
    auto* lt = new QHBoxLayout(gTipo);
    RadioTot = radio(QStringLiteral("Tot."), gTipo, lt);
    RadioCli = radio(QStringLiteral("Cli."), gTipo, lt);
    RadioFor = radio(QStringLiteral("For."), gTipo, lt);
    RadioTot->setChecked(true);
    riga1->addWidget(gTipo);

    ButtonPersona = new QPushButton(QStringLiteral("&Cliente"), this);
    ButtonPersona->setFlat(true);
    EditPersona = new QLineEdit(this);
    EditPersona->setObjectName(QStringLiteral("EditPersona"));
    EditPersona->setMaxLength(10);
    MemoPersona = new QPlainTextEdit(this);
    MemoPersona->setReadOnly(true);
    MemoPersona->setMaximumHeight(40);
    riga1->addWidget(ButtonPersona);
    riga1->addWidget(EditPersona);
    riga1->addWidget(MemoPersona, 1);

    auto* gOrd = new QGroupBox(QStringLiteral(" Ordinamento "), this);
    auto* lo = new QHBoxLayout(gOrd);
    RadioOrdData = radio(QStringLiteral("Data"), gOrd, lo);
    RadioOrdCausale = radio(QStringLiteral("Causale"), gOrd, lo);
    RadioOrdData->setChecked(true);
    riga1->addWidget(gOrd);
    v->addLayout(riga1);

    auto* riga2 = new QHBoxLayout;
    LabelCausale = etichetta(QStringLiteral("Causale"), this);
    ComboCausale = new QComboBox(this);
    ComboCausale->setObjectName(QStringLiteral("ComboCausale"));
    ComboCausale->setMinimumContentsLength(20);
    LabelDataIniziale = etichetta(QStringLiteral("Data Iniziale"), this);
    EditDataIniziale = new QLineEdit(this);
    EditDataIniziale->setObjectName(QStringLiteral("EditDataIniziale"));
    EditDataIniziale->setMaxLength(10);
    EditDataIniziale->setMaximumWidth(90);
    LabelDataFinale = etichetta(QStringLiteral("Data Finale"), this);
    EditDataFinale = new QLineEdit(this);
    EditDataFinale->setObjectName(QStringLiteral("EditDataFinale"));
    EditDataFinale->setMaxLength(10);
    EditDataFinale->setMaximumWidth(90);
    LabelMagazzino = etichetta(QStringLiteral("Magazzino"), this);
    ComboMagazzino = new QComboBox(this);
    ComboMagazzino->setObjectName(QStringLiteral("ComboMagazzino"));
    ComboMagazzino->setMinimumContentsLength(15);
    for (QWidget* w : {static_cast<QWidget*>(LabelCausale), static_cast<QWidget*>(ComboCausale),
                       static_cast<QWidget*>(LabelDataIniziale), static_cast<QWidget*>(EditDataIniziale),
                       static_cast<QWidget*>(LabelDataFinale), static_cast<QWidget*>(EditDataFinale),
                       static_cast<QWidget*>(LabelMagazzino), static_cast<QWidget*>(ComboMagazzino)})
        riga2->addWidget(w);
    riga2->addStretch(1);
    v->addLayout(riga2);

    auto* riga3 = new QHBoxLayout;
    CheckRaggruppaMesi = new QCheckBox(QStringLiteral("Raggruppa mesi"), this);
    CheckSoloInevaso = new QCheckBox(QStringLiteral("Solo inevaso"), this);
    CheckInclPrecedente = new QCheckBox(QStringLiteral("Incl. Art. Precedente"), this);
    CheckInclSostituente = new QCheckBox(QStringLiteral("Incl. Art. Sostituente"), this);
    CheckInclPrecedente->setStyleSheet(QStringLiteral("color: red"));
    CheckInclSostituente->setStyleSheet(QStringLiteral("color: green"));
    for (QWidget* w : {CheckRaggruppaMesi, CheckSoloInevaso, CheckInclPrecedente, CheckInclSostituente})
        riga3->addWidget(w);
    riga3->addStretch(1);
    ButtonQuery = new QPushButton(QStringLiteral("&Query"), this);
    ButtonStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonRitornaPrezzo = new QPushButton(QStringLiteral("&Ritorna prezzo"), this);
    ButtonSaldiAnnuali = new QPushButton(QStringLiteral("Saldi a&nnuali"), this);
    for (QWidget* w : {ButtonQuery, ButtonStampa, ButtonChiudi, ButtonRitornaPrezzo, ButtonSaldiAnnuali})
        riga3->addWidget(w);
    v->addLayout(riga3);

    // These start hidden because they depend on a later state: TipoStoricoCambiato shows the
    // open-orders box, TipoCambiato the person controls, and AbilitaControlli the boxes for the
    // previous and replacement articles.
    ButtonRitornaPrezzo->hide();
    CheckSoloInevaso->hide();
    CheckInclPrecedente->hide();
    CheckInclSostituente->hide();
    ButtonPersona->hide();
    EditPersona->hide();
    MemoPersona->hide();

    // Each change of the person code restarts this single-shot timer, so the name is looked up
    // once, 400 ms after the last keystroke, rather than for every character.
    TimerPersona.setSingleShot(true);
    TimerPersona.setInterval(400);

    // The frame owns this query and uses it until CollegaStorico supplies another. QueryStorico
    // only points at the one in use.
    proprio_ = std::make_unique<plat::Query>();
    QueryStorico = proprio_.get();

    // One connection covers both directions, since RadioOrdini toggles when it is chosen and again
    // when Movimenti replaces it.
    connect(RadioOrdini, &QRadioButton::toggled, this, [this](bool) { TipoStoricoCambiato(); });
    for (QRadioButton* r : {RadioTot, RadioCli, RadioFor})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A switch between two radios emits two signals, one for the button going off and one
            // for the button going on. Reacting only to the second runs TipoCambiato once.
            if (on) TipoCambiato();
        });
    // The activated signal comes from a user's choice and not from code, so clearing and refilling
    // the combo in CaricaListaCausali does not change the person type.
    connect(ComboCausale, qOverload<int>(&QComboBox::activated), this, [this](int) { CausaleScelta(); });
    connect(EditPersona, &QLineEdit::textChanged, this, [this](const QString&) {
        // The old name is removed at once so that it never stands beside a code it does not belong
        // to while the timer runs.
        MemoPersona->clear();
        TimerPersona.start();
    });
    connect(&TimerPersona, &QTimer::timeout, this, [this] { TimerPersonaTimer(); });
    connect(LabelCausale, &QPushButton::clicked, ComboCausale, qOverload<>(&QWidget::setFocus));
    connect(LabelDataIniziale, &QPushButton::clicked, EditDataIniziale, qOverload<>(&QWidget::setFocus));
    connect(LabelDataFinale, &QPushButton::clicked, EditDataFinale, qOverload<>(&QWidget::setFocus));
    connect(ButtonPersona, &QPushButton::clicked, this, [this] {
        TRichiestaApertura r;
        r.SlotContesto = SlotModulo ? (*SlotModulo)->SlotContesto : nullptr;
        r.SlotModulo = SlotModulo;
        r.Padre = this;
        r.Modo = QStringLiteral("SettaPerRicerca");
        try {
            // Any type but 2 searches customers; the button is hidden for type 0. Setting the
            // chosen code raises textChanged, so the name is filled in by the same timer as for
            // typed codes.
            if (ApriFinestra(Tipo() == 2 ? Finestre::RicercaFornitore : Finestre::RicercaCliente, r) && r.Scelto)
                EditPersona->setText(r.Valori[QStringLiteral("CODICE")].toString());
        } catch (const std::exception& e) {
            errore(QString::fromUtf8(e.what()));
        }
    });
    connect(ButtonQuery, &QPushButton::clicked, this, [this] { EseguiInterrogazione(); });
    connect(ButtonStampa, &QPushButton::clicked, this, [this] { Stampa(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] {
        QueryStorico->close();
        // 0 means that no history is open; AbilitaControlli resets the tag in the same way when it
        // closes the query.
        TagStorico = 0;
    });
}

TFrameMagStorico::~TFrameMagStorico() = default;

// Makes the frame show its results through the caller's query, or through its own again when given
// null. Call it before Inizializza, which attaches the database to the frame's own query only if
// that is the one in use; a linked query must come with its database already set.
void TFrameMagStorico::CollegaStorico(plat::Query* storico)
{
    QueryStorico = storico ? storico : proprio_.get();
}

// Gives null when the slot is not set or is empty. The two accessors below dereference the result
// without a test, so they may be called only once a context exists.
TTabXForm* TFrameMagStorico::Contesto() const { return SlotModulo && *SlotModulo ? (*SlotModulo)->Contesto() : nullptr; }
plat::Database* TFrameMagStorico::Archivio() const { return &Contesto()->IBDatabase1; }
plat::Transaction* TFrameMagStorico::Transazione() const { return &Contesto()->IBTransaction1; }

// Reads a field of the current article as trimmed text. A missing or closed list, an empty list
// and an unknown field all give an empty string, so callers need only test for empty.
QString TFrameMagStorico::CampoArticolo(const QString& nome) const
{
    if (!Articoli || !Articoli->active() || Articoli->isEmpty()) return QString();
    plat::Field* f = Articoli->findField(nome);
    return f ? f->asString().trimmed() : QString();
}

// ---------------------------------------------------------------- operations

void TFrameMagStorico::Inizializza()
{
    QueryAux.setDatabase(Archivio());
    QueryAux.setTransaction(Transazione());
    // The history only reads: on the attachment's read-only transaction a
    // document opened from it, which commits the main one, does not close it.
    if (QueryStorico == proprio_.get()) {
        proprio_->setDatabase(Archivio());
        proprio_->setTransaction(&Archivio()->readTransaction());
    }
    inizializzato_ = true;
    LabelTipoPersonaRiga->clear();
    LabelNomePersonaRiga->clear();
    try {
        CaricaListaCausali();
        ComboMagazzino->clear();
        CodiciMagazzini.clear();
        // The blank first item means all warehouses and has no entry in CodiciMagazzini, so the
        // code for combo position n is at n - 1: position 1 reads entry 0.
        ComboMagazzino->addItem(QString());
        ImpostaIstruzione(QueryAux, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM MAGAZZINI"), {});
        QueryAux.open();
        for (; !QueryAux.eof(); QueryAux.next()) {
            CodiciMagazzini << QueryAux.fieldByName(QStringLiteral("CODICE")).asString();
            ComboMagazzino->addItem(QueryAux.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
        }
        QueryAux.close();
        bool ok = false;
        // Only a setting that reads as the number 1 selects the causal order. An empty or
        // non-numeric value leaves ok false and falls back to the date order.
        const int ord = Contesto()->ValoreTabX(QStringLiteral("OrdinamentoStoMag"), true).trimmed().toInt(&ok);
        (ok && ord == 1 ? RadioOrdCausale : RadioOrdData)->setChecked(true);
    } catch (const std::exception& e) {
        // QueryAux is shared by all lookups, so a failure halfway through a list must not leave it
        // open for the next one.
        QueryAux.close();
        errore(QString::fromUtf8(e.what()));
    }
    if (Articoli) {
        auto mostra = [this] {
            LabelArticolo->setText(CampoArticolo(QStringLiteral("CODICE")) + QLatin1Char(' ') +
                                   CampoArticolo(QStringLiteral("ESTENSIONE")) + QLatin1Char(' ') +
                                   CampoArticolo(QStringLiteral("DESCRIZIONE1")));
        };
        // Dropping the earlier connection keeps a second call from stacking another handler on the
        // same list, or from leaving one on a list that was replaced.
        disconnect(segueArticoli_);
        segueArticoli_ = connect(Articoli, &plat::Dataset::afterScroll, this, mostra);
        // The signal reports only later moves, so the article that is already current has to be
        // shown by a direct call.
        mostra();
    }
}

// On enabling, the two inclusion boxes appear only if the current article names a previous or a
// replacement code. On disabling, the open history is closed as well, so no rows remain on view
// without their controls.
void TFrameMagStorico::AbilitaControlli(bool abilita)
{
    ButtonQuery->setEnabled(abilita);
    ButtonStampa->setEnabled(abilita);
    ButtonChiudi->setEnabled(abilita);
    if (abilita) {
        CheckInclPrecedente->setVisible(!CampoArticolo(QStringLiteral("CODICEPRECEDENTE")).isEmpty());
        CheckInclSostituente->setVisible(!CampoArticolo(QStringLiteral("CODICESOSTITUENTE")).isEmpty());
    } else {
        QueryStorico->close();
        TagStorico = 0;
    }
}

// Reloads the causals from the order table or the movement table, depending on the history type.
// CodiciCausali and PersoneCausali grow in step and share an index, one less than the combo
// position because of the blank first item. Database errors are left to the callers, which also
// close QueryAux.
void TFrameMagStorico::CaricaListaCausali()
{
    const bool ordini = RadioOrdini->isChecked();
    ComboCausale->clear();
    ComboCausale->addItem(QString());
    CodiciCausali.clear();
    PersoneCausali.clear();
    CausaliClienti.clear();
    CausaliFornitori.clear();
    ImpostaIstruzione(QueryAux,
                      ordini ? QStringLiteral("SELECT CODICE, DESCRIZIONE, PERSONA FROM CAUORD ORDER BY CODICE")
                             : QStringLiteral("SELECT CODICE, DESCRIZIONE, PERSONA FROM CAUMAG1 ORDER BY CODICE"),
                      {});
    QueryAux.open();
    for (; !QueryAux.eof(); QueryAux.next()) {
        const QString codice = QueryAux.fieldByName(QStringLiteral("CODICE")).asString();
        const QString persona = QueryAux.fieldByName(QStringLiteral("PERSONA")).asString().trimmed();
        ComboCausale->addItem(codice + QStringLiteral(" - ") + QueryAux.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
        CodiciCausali << codice;
        PersoneCausali << persona;
        // These two lists are for CondizioniComuni: when a person type is set without a causal,
        // the listing is limited to the causals of that type. A causal with any other person value
        // goes in neither list.
        if (persona == QLatin1String("C")) CausaliClienti << codice;
        if (persona == QLatin1String("F")) CausaliFornitori << codice;
    }
    QueryAux.close();
}

// Looks up the name for a person code; an empty or unknown code gives an empty string. The table
// name is joined into the SQL because a parameter cannot stand for a table, so only the two fixed
// names are let through, while the code itself is bound.
QString TFrameMagStorico::DecodificaPersona(const QString& codice, const QString& tabella, const QString&)
{
    if (tabella != QLatin1String("CLIENTI") && tabella != QLatin1String("FORNITO")) return QString();
    if (codice.trimmed().isEmpty()) return QString();
    ImpostaIstruzione(QueryAux, QStringLiteral("SELECT RAGSOC FROM ") + tabella + QStringLiteral(" WHERE CODICE=:CODICE"),
                      {{QStringLiteral("CODICE"), codice.trimmed()}});
    QueryAux.open();
    const QString nome = QueryAux.eof() ? QString() : QueryAux.fieldByName(QStringLiteral("RAGSOC")).asString();
    QueryAux.close();
    return nome;
}

void TFrameMagStorico::TimerPersonaTimer()
{
    TimerPersona.stop();
    try {
        MemoPersona->setPlainText(Tipo() == 0 ? QString()
                                              : DecodificaPersona(EditPersona->text(),
                                                                  Tipo() == 1 ? QStringLiteral("CLIENTI")
                                                                              : QStringLiteral("FORNITO")));
    } catch (const std::exception& e) {
        // A failed lookup only leaves the name blank. It runs while the user is typing, where a
        // message box would interrupt the input.
        QueryAux.close();
        MemoPersona->clear();
    }
}

// Empties the code lists but not the combos. The range checks where the lists are read then treat
// a combo position as no choice, until Inizializza fills the lists again.
void TFrameMagStorico::LiberaMemoria()
{
    CodiciCausali.clear();
    PersoneCausali.clear();
    CodiciMagazzini.clear();
    CausaliClienti.clear();
    CausaliFornitori.clear();
}

// ---------------------------------------------------------------- interaction

void TFrameMagStorico::TipoStoricoCambiato()
{
    CheckSoloInevaso->setVisible(RadioOrdini->isChecked());
    try {
        CaricaListaCausali();
    } catch (const std::exception& e) {
        QueryAux.close();
        errore(QString::fromUtf8(e.what()));
    }
    // The reload has put the combo back on its blank item, so no causal fixes the person type any
    // longer and the group must be released.
    GruppoTipo->setEnabled(true);
}

// The person code is cleared because a customer code has no meaning among suppliers, and the
// reverse. Type 0 hides the person controls altogether.
void TFrameMagStorico::TipoCambiato()
{
    EditPersona->clear();
    MemoPersona->clear();
    const int t = Tipo();
    ButtonPersona->setText(t == 2 ? QStringLiteral("&Fornitore") : QStringLiteral("&Cliente"));
    ButtonPersona->setVisible(t != 0);
    EditPersona->setVisible(t != 0);
    MemoPersona->setVisible(t != 0);
}

// A causal tied to customers or suppliers sets the person type and locks the group, so the two
// filters cannot contradict each other. The blank item, or a causal without such a tie, returns to
// "Tot." and unlocks it. A change of radio also runs TipoCambiato, which clears the person code.
void TFrameMagStorico::CausaleScelta()
{
    const int i = ComboCausale->currentIndex() - 1;
    const QString persona = i >= 0 && i < PersoneCausali.size() ? PersoneCausali.at(i) : QString();
    if (persona == QLatin1String("C")) {
        RadioCli->setChecked(true);
        GruppoTipo->setEnabled(false);
    } else if (persona == QLatin1String("F")) {
        RadioFor->setChecked(true);
        GruppoTipo->setEnabled(false);
    } else {
        RadioTot->setChecked(true);
        GruppoTipo->setEnabled(true);
    }
}

// ---------------------------------------------------------------- queries

QString TFrameMagStorico::CondizioneArticolo(const QString& campoCodice, const QString& campoEst, ParametriSql& p) const
{
    QString magazzino;
    const int im = ComboMagazzino->currentIndex() - 1;
    if (im >= 0 && im < CodiciMagazzini.size()) magazzino = CodiciMagazzini.at(im);
    // magOk doubles as the sign that a warehouse was chosen. With the blank item im is -1, the
    // text stays empty, the conversion fails and no warehouse condition is added.
    bool magOk = false;
    const qint64 codMag = magazzino.toLongLong(&magOk);

    // Writes one article's condition. The suffix n keeps the parameter names apart: the article
    // itself uses ART0 and EST0, the previous one ART1 and EST1, the replacement ART2 and EST2.
    // MAG has no suffix because only the first call passes conMagazzino as true, so it is bound at
    // most once.
    auto gruppo = [&](const QString& codice, const QString& est, bool conMagazzino, const QString& n) {
        QString g = QStringLiteral("((") + campoCodice + QStringLiteral("=:ART") + n + QStringLiteral(")");
        p.push_back({QStringLiteral("ART") + n, codice});
        if (conMagazzino && magOk) {
            g += QStringLiteral("AND(A.MAGAZZINO=:MAG)");
            p.push_back({QStringLiteral("MAG"), codMag});
        }
        // Empty and NULL both mean no extension.
        if (est.isEmpty()) {
            // The last bracket here closes the one opened at the start of the group, as does the
            // second bracket in the other branch. A change to either text must keep that balance.
            g += QStringLiteral("AND((") + campoEst + QStringLiteral(" IS NULL)OR(") + campoEst + QStringLiteral("='')))");
        } else {
            g += QStringLiteral("AND(") + campoEst + QStringLiteral("=:EST") + n + QStringLiteral("))");
            p.push_back({QStringLiteral("EST") + n, est});
        }
        return g;
    };
    QString c = gruppo(CampoArticolo(QStringLiteral("CODICE")), CampoArticolo(QStringLiteral("ESTENSIONE")), true,
                       QStringLiteral("0"));
    const QString prec = CampoArticolo(QStringLiteral("CODICEPRECEDENTE"));
    if (CheckInclPrecedente->isChecked() && !prec.isEmpty())
        c += QStringLiteral("OR") + gruppo(prec, CampoArticolo(QStringLiteral("ESTCODICEPRECEDENTE")), false, QStringLiteral("1"));
    const QString sost = CampoArticolo(QStringLiteral("CODICESOSTITUENTE"));
    if (CheckInclSostituente->isChecked() && !sost.isEmpty())
        c += QStringLiteral("OR") + gruppo(sost, CampoArticolo(QStringLiteral("ESTCODICESOSTITUENTE")), false, QStringLiteral("2"));
    // The groups are joined with OR, which binds more loosely than AND. Without the outer
    // brackets, the person, causal and date conditions added afterwards would apply only to the
    // last group.
    return QStringLiteral("(") + c + QStringLiteral(")");
}

// Person, causal and dates, after the article condition.
void TFrameMagStorico::CondizioniComuni(QString& sql, ParametriSql& p, bool stock) const
{
    const QString persona = EditPersona->text().trimmed();
    const int t = Tipo();
    if (t == 1 && !persona.isEmpty()) {
        // With stock set, a movement also counts when the person is the invoice holder of its
        // customer. This needs CLIENTI joined as C, which IstruzioneMovMag adds under the same
        // test of type and code. In IstruzioneMovOrd, C is another table, so it passes false.
        if (stock)
            sql += QStringLiteral(" AND((A.CODICECLIENTE=:PERSONA)OR(C.INTESTATARIOFATTURA=:PERSONA))");
        else
            sql += QStringLiteral(" AND(A.CODICECLIENTE=:PERSONA)");
        p.push_back({QStringLiteral("PERSONA"), persona});
    } else if (t == 2 && !persona.isEmpty()) {
        sql += QStringLiteral(" AND(A.CODICEFORNITORE=:PERSONA)");
        p.push_back({QStringLiteral("PERSONA"), persona});
    }
    const int ic = ComboCausale->currentIndex() - 1;
    if (ic >= 0 && ic < CodiciCausali.size()) {
        sql += QStringLiteral(" AND(A.CAUSALE=:CAU)");
        p.push_back({QStringLiteral("CAU"), CodiciCausali.at(ic)});
    } else {
        // No causal is chosen, so a person type still narrows the listing to its own causals. Two
        // customer causals, for example, give A.CAUSALE IN (:CAU0,:CAU1). An empty list adds
        // nothing, since IN () is not valid SQL.
        const QStringList& lista = t == 1 ? CausaliClienti : CausaliFornitori;
        if (t != 0 && !lista.isEmpty()) {
            QStringList segni;
            for (int i = 0; i < lista.size(); ++i) {
                segni << QStringLiteral(":CAU%1").arg(i);
                p.push_back({QStringLiteral("CAU%1").arg(i), lista.at(i)});
            }
            sql += QStringLiteral(" AND(A.CAUSALE IN (") + segni.join(QLatin1Char(',')) + QStringLiteral("))");
        }
    }
    QDate d;
    // Both limits are inclusive and independent. Text that is not a date simply sets no limit
    // here; EseguiInterrogazione has already stopped on a wrong one.
    if (plat::strToDate(EditDataIniziale->text().trimmed(), d)) {
        sql += QStringLiteral(" AND(A.DATA>=:DATAINI)");
        p.push_back({QStringLiteral("DATAINI"), d});
    }
    if (plat::strToDate(EditDataFinale->text().trimmed(), d)) {
        sql += QStringLiteral(" AND(A.DATA<=:DATAFIN)");
        p.push_back({QStringLiteral("DATAFIN"), d});
    }
}

// Builds the stock movement listing, either row by row or summed by month. The columns come first,
// then the joins, the article condition, the common filters and the order, because each part is
// appended to the same text.
TIstruzioneStorico TFrameMagStorico::IstruzioneMovMag() const
{
    TIstruzioneStorico r;
    const int t = Tipo();
    const bool mesi = CheckRaggruppaMesi->isChecked();
    const bool perCausale = RadioOrdCausale->isChecked();
    QString& s = r.Sql;
    if (mesi) {
        s = QStringLiteral("SELECT A.CAUSALE,A.MAGAZZINO,EXTRACT(YEAR FROM A.DATA) AS ANNO,"
                           "EXTRACT(MONTH FROM A.DATA) AS MESE,SUM(A.QUANTITA) AS TOTALEMESE FROM MOVMAG A");
    } else {
        s = QStringLiteral("SELECT A.CAUSALE,A.DATA,A.MAGAZZINO AS MAG,A.NOMEOPERAZIONE,");
        s += ColonnePersona(t);
        // PREZZOPIUONERI adds a percentage to the price: 200 with PERCONERI 5 gives 200 + 1000/100
        // = 210, and a null in either column gives null. The currency test sits in the join, not
        // in the WHERE, so movements without a foreign currency stay in the list with a null
        // NOMEVALUTA.
        s += QStringLiteral("A.CODICEARTICOLO,A.ESTENSIONECODICEART,A.QUANTITA,A.PREZZO,"
                            "(A.PREZZO+((A.PREZZO*A.PERCONERI)/100)) AS PREZZOPIUONERI,A.MOVINVALUTA AS V,"
                            "B.DESCRIZIONE AS NOMEVALUTA,A.RIFDATADOC AS DATA_DOC,A.RIFNUMDOC AS NUM_DOC,"
                            "A.RIFLINEADOC AS LINEA_DOC,A.RIFIDDOC AS ID_DOC,A.UBICAZIONE "
                            "FROM MOVMAG A LEFT JOIN DIVISE B ON (A.CODICEVALUTA=B.CODICE)AND(A.MOVINVALUTA='1')");
    }
    // The join is added only when CondizioniComuni will refer to C, so the two tests must stay the
    // same.
    if (t == 1 && !EditPersona->text().trimmed().isEmpty())
        s += QStringLiteral(" LEFT JOIN CLIENTI C ON (A.CODICECLIENTE=C.CODICE)");
    s += QStringLiteral(" WHERE ") + CondizioneArticolo(QStringLiteral("A.CODICEARTICOLO"),
                                                        QStringLiteral("A.ESTENSIONECODICEART"), r.Parametri);
    CondizioniComuni(s, r.Parametri, true);
    s += Ordinamento(mesi, perCausale);
    return r;
}

// Builds the order listing with the same structure as IstruzioneMovMag. With the open-orders box
// ticked, the three quantity columns give way to the single quantity still to be fulfilled, and
// fully settled rows are left out.
TIstruzioneStorico TFrameMagStorico::IstruzioneMovOrd() const
{
    TIstruzioneStorico r;
    const int t = Tipo();
    const bool mesi = CheckRaggruppaMesi->isChecked();
    const bool inevaso = CheckSoloInevaso->isChecked();
    const bool perCausale = RadioOrdCausale->isChecked();
    QString& s = r.Sql;
    if (mesi) {
        s = QStringLiteral("SELECT A.CAUSALE,A.MAGAZZINO,EXTRACT(YEAR FROM A.DATA) AS ANNO,"
                           "EXTRACT(MONTH FROM A.DATA) AS MESE,");
        // The open quantity is ordered less fulfilled and cancelled: 10 ordered, 6 fulfilled and 1
        // cancelled leave 3. COALESCE is needed because one null would otherwise make the whole
        // difference null.
        s += inevaso ? QStringLiteral("SUM(A.QUANTITAORDINATA-(COALESCE(A.QUANTITAEVASA,0)+"
                                      "COALESCE(A.QUANTITAANNULLATA,0))) AS TOTQDAEVADERE")
                     : QStringLiteral("SUM(A.QUANTITAORDINATA) AS TOTQORD,SUM(A.QUANTITAEVASA) AS TOTQEV,"
                                      "SUM(A.QUANTITAANNULLATA) AS TOTQANN");
        s += QStringLiteral(" FROM MOVORD A");
    } else {
        s = QStringLiteral("SELECT A.CAUSALE,A.MAGAZZINO AS MAG,A.DATA,A.NOMEOPERAZIONE,");
        s += ColonnePersona(t);
        s += QStringLiteral("A.CODICEARTICOLO,A.ESTENSIONECODICEART,");
        s += inevaso ? QStringLiteral("(A.QUANTITAORDINATA-(COALESCE(A.QUANTITAEVASA,0)+"
                                      "COALESCE(A.QUANTITAANNULLATA,0))) AS QTDAEVADERE,")
                     : QStringLiteral("A.QUANTITAORDINATA AS QTORDINATA,A.QUANTITAEVASA AS QTEVASA,"
                                      "A.QUANTITAANNULLATA AS QTANNULLATA,");
        s += QStringLiteral("A.PREZZO,(A.PREZZO+((A.PREZZO*A.PERCONERI)/100)) AS PREZZOPIUONERI,A.MOVINVALUTA AS V,"
                            "B.DESCRIZIONE AS NOMEVALUTA,A.RIFDATADOC AS DATA_DOC,A.RIFNUMDOC AS NUM_DOC,"
                            "A.RIFLINEADOC AS LINEA_DOC,A.RIFIDDOC AS ID_DOC,A.UBICAZIONEMERCE,C.DATACONSEGNA "
                            "FROM MOVORD A LEFT JOIN DIVISE B ON (A.CODICEVALUTA=B.CODICE)AND(A.MOVINVALUTA='1') "
                            "LEFT JOIN ORDC C ON (A.RIFIDDOC=C.ID)");
    }
    s += QStringLiteral(" WHERE ") + CondizioneArticolo(QStringLiteral("A.CODICEARTICOLO"),
                                                        QStringLiteral("A.ESTENSIONECODICEART"), r.Parametri);
    CondizioniComuni(s, r.Parametri, false);
    // Keeps rows where something is still open: 10 > 6 + 1 stays, 7 > 6 + 1 goes. A null ordered
    // quantity makes the comparison unknown, so the second half is what keeps rows where all three
    // quantities are null.
    if (inevaso)
        s += QStringLiteral(" AND((A.QUANTITAORDINATA>(COALESCE(A.QUANTITAEVASA,0)+COALESCE(A.QUANTITAANNULLATA,0)))OR"
                            "((A.QUANTITAORDINATA IS NULL)AND(A.QUANTITAEVASA IS NULL)AND(A.QUANTITAANNULLATA IS NULL)))");
    s += Ordinamento(mesi, perCausale);
    return r;
}

// Lists the balances of each opening period by warehouse. B is the period's own opening and C the
// next one, IDAPERTURA + 1, whose linked closing date ends the period. If that date is missing and
// the period began in the current year, today is used; for an earlier year the end stays null.
// Person, causal and date filters do not apply.
TIstruzioneStorico TFrameMagStorico::IstruzioneSaldiAnnuali() const
{
    TIstruzioneStorico r;
    r.Sql = QStringLiteral(
        "SELECT A.MAGAZZINO AS MAG,A.IDAPERTURA AS IDAPE,B.DATAAPERTURA AS PROGDAL,"
        "IIF(C.DATACHIUSURACOLLEGATA IS NULL AND EXTRACT(YEAR FROM B.DATAAPERTURA)=EXTRACT(YEAR FROM CAST('Now' AS DATE)),"
        "CAST('Now' AS DATE),C.DATACHIUSURACOLLEGATA) AS PROGAL,"
        "A.QACQUISTATA,A.QVENDUTA,A.QALTRICARICHI,A.QALTRISCARICHI "
        "FROM PROGMAG A LEFT JOIN APERTUREMAG B ON (B.MAGAZZINO=A.MAGAZZINO)AND(B.IDAPERTURA=A.IDAPERTURA) "
        "LEFT JOIN APERTUREMAG C ON (C.MAGAZZINO=A.MAGAZZINO)AND(C.IDAPERTURA=B.IDAPERTURA+1) WHERE ");
    r.Sql += CondizioneArticolo(QStringLiteral("A.CODICE"), QStringLiteral("A.ESTENSIONE"), r.Parametri);
    r.Sql += QStringLiteral(" ORDER BY A.MAGAZZINO, A.IDAPERTURA");
    return r;
}

// All history results open through here. The tag is set before open(), so code that reacts to the
// opening already sees the new kind. If open() throws, the tag is already changed, which is why
// EseguiInterrogazione sets it back to 0.
void TFrameMagStorico::ApriStorico(const TIstruzioneStorico& istr, int tag)
{
    QueryStorico->close();
    ImpostaIstruzione(*QueryStorico, istr.Sql, istr.Parametri);
    TagStorico = tag;
    QueryStorico->setProperty("Tag", tag);
    QueryStorico->open();
}

void TFrameMagStorico::InterrogaMovMag()
{
    // Row listings give 1, 2 or 3 for person types 0, 1 and 2, which have different person
    // columns; monthly totals give 4 for any type.
    const int tag = CheckRaggruppaMesi->isChecked() ? 4 : 1 + Tipo();
    ApriStorico(IstruzioneMovMag(), tag);
}

void TFrameMagStorico::InterrogaMovOrd()
{
    const bool inevaso = CheckSoloInevaso->isChecked();
    // Row listings give 5 to 7 for open orders and 8 to 10 for all orders, by person type: all
    // orders for suppliers is 8 + 2 = 10. Monthly totals give 11 or 12.
    const int tag = CheckRaggruppaMesi->isChecked() ? (inevaso ? 11 : 12) : (inevaso ? 5 : 8) + Tipo();
    ApriStorico(IstruzioneMovOrd(), tag);
}

void TFrameMagStorico::InterrogaSaldiAnnuali() { ApriStorico(IstruzioneSaldiAnnuali(), 20); }

// Accepts an empty field, which means no limit, and a valid date; anything else gives a warning
// that names the field. Slashes are ignored in the empty test, so a field holding only separators
// counts as empty.
bool TFrameMagStorico::ControllaData(QLineEdit* e, const QString& nome) const
{
    QString t = e->text();
    t.remove(QLatin1Char('/'));
    if (t.trimmed().isEmpty()) return true;
    QDate d;
    if (plat::strToDate(e->text().trimmed(), d)) return true;
    avviso(QStringLiteral("Attenzione: specificare una data valida per \"") + nome + QStringLiteral("\""));
    return false;
}

void TFrameMagStorico::EseguiInterrogazione()
{
    // Both checks run before the test, so two wrong dates are both reported in one attempt instead
    // of one after the other.
    const bool ini = ControllaData(EditDataIniziale, QStringLiteral("Data Iniziale"));
    const bool fin = ControllaData(EditDataFinale, QStringLiteral("Data Finale"));
    if (!ini || !fin) return;
    try {
        if (RadioOrdini->isChecked()) InterrogaMovOrd();
        else InterrogaMovMag();
    } catch (const std::exception& e) {
        TagStorico = 0;
        errore(QStringLiteral("Errore durante l'interrogazione dello storico: ") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- source document

void TFrameMagStorico::GridStoricoDblClick()
{
    plat::Query& q = *QueryStorico;
    if (!q.active() || q.isEmpty()) return;
    plat::Field* fLinea = q.findField(QStringLiteral("LINEA_DOC"));
    plat::Field* fId = q.findField(QStringLiteral("ID_DOC"));
    if (!fLinea || !fId) return;   // balances and monthly totals name no document
    // Taken now because the editor may close the article list, after which the current article
    // could no longer be read.
    const QString idArticolo = CampoArticolo(QStringLiteral("ID"));
    const QString linea = fLinea->asString().trimmed();
    const QString idDoc = fId->isNull() ? QString() : fId->asString().trimmed();
    if (linea.isEmpty()) {
        avviso(QStringLiteral("Attenzione: nel movimento manca il riferimento alla linea documento di riferimento"));
        return;
    }
    // Copies the statement and its values from the query, not from the controls. The user may have
    // changed the filters since the query ran, and the reload must show the same listing as
    // before.
    const TIstruzioneStorico ultima{q.sql(), [&q] {
                                        ParametriSql p;
                                        for (const QString& n : q.paramNames()) p.push_back({n, q.param(n)});
                                        return p;
                                    }()};
    const int ultimoTag = TagStorico;
    const int ultimaRiga = q.recNo();
    bool aperto = false;
    try {
        QString tipo;
        // The row gives only the name of the document line; its type, which decides the editor, is
        // read from LINEE. An unknown name leaves the type empty, and no editor is then looked
        // for.
        ImpostaIstruzione(QueryAux, QStringLiteral("SELECT TIPO FROM LINEE WHERE NOME=:NOME"),
                          {{QStringLiteral("NOME"), linea}});
        QueryAux.open();
        if (!QueryAux.eof()) tipo = QueryAux.fieldByName(QStringLiteral("TIPO")).asString().trimmed();
        QueryAux.close();
        if (idDoc.isEmpty()) {
            avviso(QStringLiteral("Attenzione: nel movimento manca il riferimento all'ID del documento"));
            return;
        }
        if (plat::messageDlg(QStringLiteral("Aprire il documento di riferimento del movimento?"),
                             plat::MsgType::Confirmation, plat::mbYesNo) != plat::mrYes)
            return;
        if (kTipiDocumento.contains(tipo)) {
            const TAperturaDocumento apri = EditorDocumento(tipo);
            if (!apri) {
                plat::messageDlg(TestoFinestraNonDisponibile(), plat::MsgType::Information, plat::mbOK);
            } else {
                TRichiestaDocumento r;
                r.Proprietario = this;
                r.SlotContesto = (*SlotModulo)->SlotContesto;
                r.Tipo = tipo;
                r.Linea = linea;
                r.ID = idDoc.toLongLong();
                r.SalvaUltimaLinea = false;
                // Set before the call so that the history is read again even if the editor throws
                // after it has already written something.
                aperto = true;
                apri(r);
                if (!r.Trovato) avviso(QStringLiteral("Il documento di riferimento non è stato trovato"));
            }
        }
    } catch (const std::exception& e) {
        QueryAux.close();
        errore(QString::fromUtf8(e.what()));
    }
    // The editor works on the same connection and may have closed the
    // article list; what it wrote shows in the history, read again on the
    // row the user stood on.
    try {
        // The list must be open before the locate. Finding the article by its ID returns the user
        // to it even if reopening moved the list to another row.
        if (Articoli && !Articoli->active()) Articoli->open();
        if (Articoli && !idArticolo.isEmpty()) Articoli->locate(QStringLiteral("ID"), idArticolo);
        // Without an opened document the listing is still valid and keeps its place; it is read
        // again only if an editor ran or the query was closed in the meantime.
        if (aperto || !q.active()) {
            ApriStorico(ultima, ultimoTag);
            if (ultimaRiga > 0 && !q.isEmpty()) q.moveTo(ultimaRiga);
        }
    } catch (const std::exception& e) {
        errore(QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- print

void TFrameMagStorico::Stampa() { StampaConTabellaDiLavoro(*QueryStorico, *Archivio(), *Transazione(), Contesto(), this); }

} // namespace warf
