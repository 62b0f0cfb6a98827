/*
 * Builds and runs the warehouse settings window from two tables: K::Gruppi() gives the groups of
 * each page, and K::Tutte() gives the keys, whose controls are kept in controlli_ under the key's
 * name. Inizializzazione fixes the order: bind the database, build the controls, fill the combos,
 * then load the stored values into them. OK takes the way back, checking the list and band ids
 * before the values are written through the context. Look-up buttons and decode timers work on the
 * same edits, so an id that was picked gets its name shown just like a typed one. The queries here
 * share the context's IBTransaction1.
 */
#include "warehouse/windows/persmag/PersMagForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace K = ChiaviPersMag;
using T = TipoChiavePersMag;

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void informa(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }

// Tab captions by page index. costruisci reads entries 0 to 10 of this list and of kNomiPagine in
// one loop, so both need eleven entries in the same order.
const QStringList kTitoliTab{QStringLiteral("Class. e Info"),   QStringLiteral("Opz. list. fasce"),
                             QString::fromUtf8("Q.tà Utile - Ubicazioni"), QStringLiteral("Pr. medio e chiu."),
                             QStringLiteral("Ditta alt."),      QStringLiteral("Ricalcoli"),
                             QStringLiteral("Aspetto e distinte"), QStringLiteral("Comp. cod."),
                             QStringLiteral("Pagina 2"),        QStringLiteral("Filtri fissi"),
                             QStringLiteral("Term.")};
// Object names of the page widgets, not shown as captions; the visible text of a tab comes from
// kTitoliTab at the same index.
const QStringList kNomiPagine{QStringLiteral("Class. e Info"),   QStringLiteral("Opzioni listini fasce"),
                              QString::fromUtf8("Quantità Utile"), QStringLiteral("Prezzo medio e chiusure"),
                              QStringLiteral("Ditta alternativa"), QStringLiteral("Ricalcoli"),
                              QStringLiteral("Aspetto e distinte"), QStringLiteral("Componi codice"),
                              QStringLiteral("Pagina 2"),        QStringLiteral("Filtri fissi"),
                              QStringLiteral("Term.")};

// A whole number typed as an id; false for anything else.
bool idIntero(const QString& testo, qint64& id)
{
    // Blanks around the number are accepted and a value beyond 64 bits is refused: " 42 " gives
    // 42, while "12a" and an empty text give false and leave id at 0. Callers that allow an empty
    // field must therefore test for it first.
    bool ok = false;
    id = testo.trimmed().toLongLong(&ok);
    return ok;
}

// The groups of the pages: a grid of rows inside each, the caption in the
// first column and the control beside it; switches, radio groups and
// enclosed groups take the whole row.
class Disposizione {
public:
    // Builds one grid for each entry of K::Gruppi(), on the page that g.Pagina indexes. Top-level
    // groups are stacked in the columns of their page; groups with a Padre are set aside until
    // finisci.
    Disposizione(const std::vector<QWidget*>& pagine)
    {
        // Indexed by page, then by column within the page. The vectors only help to find the
        // layouts, which belong to the page once they are added to its layout.
        std::vector<std::vector<QVBoxLayout*>> colonne(pagine.size());
        for (const TGruppoPersMag& g : K::Gruppi()) {
            QWidget* pagina = pagine[size_t(g.Pagina)];
            QWidget* w;
            if (g.Didascalia.isEmpty()) {
                // A group without a caption becomes a plain widget, and its grid margins are
                // dropped below so that its rows line up with the surroundings as if there were no
                // group.
                w = new QWidget(pagina);
            } else {
                w = new QGroupBox(g.Didascalia, pagina);
            }
            w->setObjectName(g.Nome);
            auto* griglia = new QGridLayout(w);
            if (g.Didascalia.isEmpty()) griglia->setContentsMargins(0, 0, 0, 0);
            // The control column takes the spare width, and the caption column stays as narrow as
            // its widest caption.
            griglia->setColumnStretch(1, 1);
            griglie_.insert(g.Nome, griglia);
            // The notes go in before any key is laid out, so they stand at the top of the group.
            for (const QString& n : g.Note) riga(g.Nome, new QLabel(n, w));
            if (!g.Padre.isEmpty()) {
                // The parent's grid may not exist yet, and its key rows surely don't, so the
                // widget is only remembered here. Its own grid is already registered, so keys can
                // be put into it meanwhile.
                figli_.push_back({g.Padre, w});
                continue;
            }
            auto& col = colonne[size_t(g.Pagina)];
            // The page gets its horizontal layout with its first top-level group. A page without
            // one keeps a null layout, which the closing loop has to allow for.
            if (!pagina->layout()) {
                auto* h = new QHBoxLayout(pagina);
                h->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            }
            // Columns are made up to the one asked for, so the groups may name them in any order:
            // Colonna 2 on a new page creates columns 0, 1 and 2, and the first two stay empty
            // until a group uses them.
            while (int(col.size()) <= g.Colonna) {
                col.push_back(new QVBoxLayout);
                static_cast<QHBoxLayout*>(pagina->layout())->addLayout(col.back());
            }
            col[size_t(g.Colonna)]->addWidget(w);
        }
        for (size_t p = 0; p < pagine.size(); ++p) {
            // The trailing stretches take up the free space, which keeps the groups at the top and
            // the columns at the left when the window is larger than its content.
            for (QVBoxLayout* v : colonne[p]) v->addStretch(1);
            if (auto* h = static_cast<QHBoxLayout*>(pagine[p]->layout())) h->addStretch(1);
        }
    }
    // The enclosed groups go below the rows of their group.
    void finisci()
    {
        // Must run after the last key row has been added, because each enclosed group is put at
        // the row count its parent has at that moment. Adding it to the grid also moves the widget
        // from the page into the parent group.
        for (const auto& f : figli_) riga(f.first, f.second);
        figli_.clear();
    }
    // The name must be one from K::Gruppi(): an unknown one yields a null grid, which is
    // dereferenced here.
    QWidget* gruppo(const QString& nome) const { return griglie_.value(nome)->parentWidget(); }
    // A row of the whole width.
    void riga(const QString& gruppo, QWidget* w)
    {
        QGridLayout* g = griglie_.value(gruppo);
        // rowCount() is the next free row, and a column span of -1 reaches to the right edge of
        // the grid.
        g->addWidget(w, g->rowCount(), 0, 1, -1);
    }
    // A caption and its control, with what stands beside the control.
    int riga(const QString& gruppo, QWidget* didascalia, QLayout* controllo)
    {
        QGridLayout* g = griglie_.value(gruppo);
        const int r = g->rowCount();
        if (didascalia) {
            g->addWidget(didascalia, r, 0);
            g->addLayout(controllo, r, 1);
        } else {
            // Without a caption the control starts in column 0 and takes both columns, as check
            // boxes and radio groups do, since they carry their own caption.
            g->addLayout(controllo, r, 0, 1, -1);
        }
        return r;
    }

private:
    // Grid of each group by group name. The grids belong to their widgets, so the pointers hold as
    // long as the window's pages do.
    QHash<QString, QGridLayout*> griglie_;
    // Enclosed groups waiting for finisci, as parent name and widget, in the order of K::Gruppi().
    std::vector<std::pair<QString, QWidget*>> figli_;
};

} // namespace

// ------------------------------------------------------------------ creation

TPersMagForm::TPersMagForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TPersMagForm"));
    Inizializzazione();
}

TPersMagForm::~TPersMagForm()
{
    QueryAux1.close();
    QueryAux2.close();
}

// The cast is unchecked: the window must be opened on a slot that holds a TDataModuleWarf.
TDataModuleWarf* TPersMagForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Makes the control for a key according to its Tipo and registers it in controlli_. mostraValore
// and valoreControllo cast the widget back by the same Tipo, so a change of widget class here must
// be made in both of them too. Placing the control is left to costruisci.
QWidget* TPersMagForm::creaControllo(const TChiavePersMag& c, QWidget* pagina)
{
    QWidget* w = nullptr;
    QPushButton* b = nullptr;
    // Edits, combos and spin boxes have no caption of their own, so a flat button stands in for
    // the label. A key with an empty caption gets no button, and pulsanti_.value() then returns
    // null for it.
    auto pulsante = [&] {
        if (c.Didascalia.isEmpty()) return;
        b = new QPushButton(c.Didascalia, pagina);
        b->setFlat(true);
        b->setObjectName(c.Pulsante());
        pulsanti_.insert(QString::fromLatin1(c.Nome), b);
    };
    switch (c.Tipo) {
    case T::Interruttore:
    // The caption is part of the check box, as it is of the radio group below, so no button is
    // made. A memo gets its caption as a label in costruisci.
    case T::InterruttoreLargo: w = new QCheckBox(c.Didascalia, pagina); break;
    case T::Testo:
    case T::Intero:
        pulsante();
        w = new QLineEdit(pagina);
        break;
    case T::Memo: w = new QPlainTextEdit(pagina); break;
    case T::Scelta: w = new TGruppoScelte(c.Didascalia, c.Voci, c.Valori, pagina); break;
    case T::Combo:
    case T::ComboCodice: {
        pulsante();
        auto* cb = new QComboBox(pagina);
        // For ComboCodice keys this list has to be empty: riempiCombo fills a hidden combo with
        // the codes in step with the visible one, and entries put in here would shift the two
        // against each other.
        cb->addItems(c.Voci);
        w = cb;
        break;
    }
    case T::Spin: {
        pulsante();
        auto* s = new QSpinBox(pagina);
        s->setRange(c.Minimo, c.Massimo);
        w = s;
        break;
    }
    }
    // Each Tipo must have set w by now; a new type without a case above would arrive here with a
    // null pointer.
    w->setObjectName(c.Controllo);
    controlli_.insert(QString::fromLatin1(c.Nome), w);
    // By default a click on the caption moves the focus to the control. costruisci removes this
    // link again for the buttons that open a look-up. With w as context the connection ends
    // together with the control.
    if (b) connect(b, &QPushButton::clicked, w, [w] { w->setFocus(); });
    return w;
}

void TPersMagForm::helpButton(QWidget* pagina, QLayout* l, const QStringList& righe, const QString& nome)
{
    auto* b = new QPushButton(QStringLiteral("?"), pagina);
    b->setObjectName(nome);
    b->setFixedWidth(24);
    // The lines are captured by value, because the list passed in is a temporary that is gone when
    // the button is clicked.
    connect(b, &QPushButton::clicked, this, [righe] { informa(righe.join(QStringLiteral("\r\n"))); });
    l->addWidget(b);
}

// Creates the whole window in a fixed order: pages, then groups, then the key controls with what
// stands beside them, then the extra controls and enclosed groups, and last the named pointers and
// connections, which need the finished controlli_ and pulsanti_.
void TPersMagForm::costruisci()
{
    auto* esterno = new QVBoxLayout(this);
    NoteBookPersMag = new QStackedWidget(this);
    NoteBookPersMag->setObjectName(QStringLiteral("NoteBookPersMag"));
    TabSetPersMag = new QTabBar(this);
    TabSetPersMag->setObjectName(QStringLiteral("TabSetPersMag"));
    // The tabs hang below the pages, which matches the order in which the two are added to the
    // outer layout.
    TabSetPersMag->setShape(QTabBar::RoundedSouth);
    std::vector<QWidget*> pagine;
    // Page and tab are added in the same step, so they share an index; the connection below passes
    // the tab index straight on to the page stack.
    for (int i = 0; i < 11; ++i) {
        auto* p = new QWidget(NoteBookPersMag);
        p->setObjectName(kNomiPagine[i]);
        NoteBookPersMag->addWidget(p);
        TabSetPersMag->addTab(kTitoliTab[i]);
        pagine.push_back(p);
    }
    // Needs the finished page list, since it puts the groups on the pages at once; from here on
    // rows can be added by group name.
    Disposizione disp(pagine);
    esterno->addWidget(NoteBookPersMag, 1);
    esterno->addWidget(TabSetPersMag);
    auto* fondo = new QHBoxLayout;
    fondo->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    fondo->addWidget(ButtonOk);
    fondo->addWidget(ButtonCancel);
    esterno->addLayout(fondo);
    connect(TabSetPersMag, &QTabBar::currentChanged, NoteBookPersMag, &QStackedWidget::setCurrentIndex);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

    // Page 2 carries the always-on part of the usable quantity.
    CheckBoxDisponibile = new QCheckBox(QString::fromUtf8("Quantità disponibile"), pagine[2]);
    CheckBoxDisponibile->setObjectName(QStringLiteral("CheckBoxDisponibile"));
    // Checked and disabled: it shows a fixed part of the sum and can't be changed. It isn't in
    // controlli_, so it is neither loaded nor saved. Being added before the keys, it stands above
    // them in GroupSomma.
    CheckBoxDisponibile->setChecked(true);
    CheckBoxDisponibile->setEnabled(false);
    disp.riga(QStringLiteral("GroupSomma"), CheckBoxDisponibile);
    // The row of each key, for what stands beside it.
    QHash<QString, QHBoxLayout*> righe;

    for (const TChiavePersMag& c : K::Tutte()) {
        QWidget* pagina = pagine[size_t(c.Pagina)];
        QWidget* w = creaControllo(c, pagina);
        QPushButton* b = pulsanti_.value(QString::fromLatin1(c.Nome));
        const QString nome = QString::fromLatin1(c.Nome);
        // Accanto names the key whose row this one joins. That key must come earlier in
        // K::Tutte(); otherwise the look-up gives null and the control gets a row of its own.
        QHBoxLayout* accanto = c.Accanto.isEmpty() ? nullptr : righe.value(c.Accanto);
        auto* riga = accanto ? accanto : new QHBoxLayout;
        // The shared row is also stored under this key's name, so a third key may name the second
        // one and still land in the same row.
        righe.insert(nome, riga);
        // A control that joins a row has its caption button inside that row, because the caption
        // column of the grid is taken by the row's first key.
        if (accanto && b) riga->addWidget(b);
        // Edits as wide as what they hold: short codes and ids stay short.
        const bool corto = c.Tipo == T::Spin || c.Tipo == T::Intero ||
                           (c.Tipo == T::Testo && !nome.startsWith(QLatin1String("Classificazione")) &&
                            !nome.startsWith(QLatin1String("Info")) && !nome.startsWith(QLatin1String("NomeDitta")) &&
                            !nome.startsWith(QLatin1String("Archivio")) && !nome.startsWith(QLatin1String("Class")) &&
                            !nome.startsWith(QLatin1String("Tag")) && !nome.startsWith(QLatin1String("Cau")));
        // Room for about twelve characters: with an average character width of 7 pixels the limit
        // is 7 * 12 + 12 = 96. Spin boxes are left out, as they size themselves by their range.
        if (corto && c.Tipo != T::Spin) w->setMaximumWidth(w->fontMetrics().averageCharWidth() * 12 + 12);
        riga->addWidget(w, corto ? 0 : 1);
        // Name fields beside the ids, read-only.
        auto statico = [&](const QString& n) {
            auto* e = new QLineEdit(pagina);
            e->setObjectName(n);
            e->setReadOnly(true);
            riga->addWidget(e, 2);
            return e;
        };
        if (nome == QLatin1String(K::IDListStoPrVen)) EditStaticListStoPrVen = statico(QStringLiteral("EditStaticListStoPrVen"));
        if (nome == QLatin1String(K::IDListStoPrPubl)) EditStaticListStoPrPubl = statico(QStringLiteral("EditStaticListStoPrPubl"));
        if (nome == QLatin1String(K::IDFasciaScoBase)) EditStaticFasciaScoBase = statico(QStringLiteral("EditStaticFasciaScoBase"));
        if (nome == QLatin1String(K::FasciaDefault)) EditStaticFasciaDefault = statico(QStringLiteral("EditStaticFasciaDefault"));
        if (nome == QLatin1String(K::ListinoStock)) EditStaticListinoDefault = statico(QStringLiteral("EditStaticListinoDefault"));
        // Links the keys FasciaEvidenza1 to FasciaEvidenza5 to the array places 0 to 4. The decode
        // timers use each of these name fields, so each of the five keys must be in the table.
        for (int n = 0; n < 5; ++n)
            if (nome == QStringLiteral("FasciaEvidenza%1").arg(n + 1))
                EditStaticFasciaEvidenza[n] = statico(QStringLiteral("EditStaticFasciaEvidenza%1").arg(n + 1));
        if (nome == QLatin1String(K::CodIvaDefault)) {
            // Filled by DecodificaCodIva with the rate and the short description that belong to
            // the code in the edit.
            StaticAliquota = new QLabel(pagina);
            StaticAliquota->setObjectName(QStringLiteral("StaticAliquota"));
            StaticDescrizioneIva = new QLabel(pagina);
            StaticDescrizioneIva->setObjectName(QStringLiteral("StaticDescrizioneIva"));
            riga->addWidget(StaticAliquota);
            riga->addWidget(StaticDescrizioneIva, 2);
        }
        if (nome == QLatin1String(K::InfoLivelloConversioneUDM2))
            helpButton(pagina, riga,
                       {QStringLiteral("Si tratta di un valore intero positivo o negativo"),
                        QStringLiteral("Un valore positivo indica il numero di decimali a cui arrotondare"),
                        QString::fromUtf8("Un valore negativo indica l´ordine di grandezza intero a cui arrotondare"),
                        QString::fromUtf8("Es: -1 = decine, -2 = centinaia...0 indica arrotondamento alle unità."),
                        QString(),
                        QStringLiteral("Se non viene specificato alcun valore la conversione viene riportata con tutti "
                                       "i decimali risultanti dal calcolo.")},
                       QStringLiteral("ButtonHelpLivelloUDM2"));
        if (nome == QLatin1String(K::AbilitaInfoAggAnaMag))
            helpButton(pagina, riga,
                       {QStringLiteral("- 0 = nessuna informazione aggiuntiva"),
                        QStringLiteral("- 1 = informazioni aggiuntive ultimi oneri, ultimo prezzo acquisto (per importatori)"),
                        QStringLiteral("- 2 = informazioni aggiuntive prezzo vendita ivato, sconto (per dettaglianti)"),
                        QStringLiteral("L'opzione 2 abilita riporto sconto su commesse del progetto autom.")},
                       QStringLiteral("ButtonHelpInfoAgg"));
        if (nome == QLatin1String(K::CompSeriali))
            helpButton(pagina, riga,
                       {QStringLiteral("Il modo 3+4+4+4 = standard per tutte le ditte del gruppo KELV. il modo "
                                       "3+2+3+1 = standard introdotto con OPRUX")},
                       QStringLiteral("ButtonHelpCompSeriali"));
        if (nome == QLatin1String(K::AbilitaStoMovMagUbicaz))
            helpButton(pagina, riga,
                       {QStringLiteral("Con abilita storicizzazione ubicazioni su movmag la procedura in concomitanza "
                                       "di carichi e scarichi di documenti agisce come segue:"),
                        QStringLiteral("- Se trova una ubicazione specificata nella riga documento la ribalta nel movimento"),
                        QStringLiteral("- Se non trova ubicazioni nella riga documento ma trova una ubicazione indicata "
                                       "per il magazzino corrente in progmag allora ribalta quel valore in movmag")},
                       QStringLiteral("ButtonHelpStoMovMag"));
        if (nome == QLatin1String(K::UtilizzoEstCod))
            helpButton(pagina, riga,
                       {QString::fromUtf8("L'indicazione sull'utilizzo dell'estensione codice è di tipo informativo e "
                                          "non vincolante."),
                        QStringLiteral("L'unica procedura che si avvale di questo flag è la funzione ricevi web abbinata "
                                       "a PS_ORDINI."),
                        QString::fromUtf8("Se risulta il valore ´Estensione mai usata´ allora la ricezione web avviene "
                                          "senza riprendere eventuali estensioni indicate in PS_STOINSCAR")},
                       QStringLiteral("ButtonHelpEstCod"));
        // The row of a joined control is already in the grid; adding the same layout a second time
        // must be avoided, so the notes and the row below are for the first key of a row.
        if (accanto) continue;
        for (const QString& n : c.Nota) disp.riga(c.Gruppo, new QLabel(n, disp.gruppo(c.Gruppo)));
        QWidget* didascalia = accanto ? nullptr : b;
        // The memo's caption takes a row of its own above the text, which leaves the memo the full
        // width. The buddy makes an access key in the caption move the focus to the memo.
        if (c.Tipo == T::Memo && !c.Didascalia.isEmpty()) {
            auto* l = new QLabel(c.Didascalia, disp.gruppo(c.Gruppo));
            l->setBuddy(w);
            disp.riga(c.Gruppo, l);
        }
        if (corto) riga->addStretch(1);
        // A null button, from a key with no caption or with the caption in its control, makes the
        // row span the whole grid.
        disp.riga(c.Gruppo, didascalia, riga);
    }

    // The history runs (page 1) and the recalculation (page 5).
    CheckBoxSoloAggStorico = new QCheckBox(QStringLiteral("Solo aggiornamento storico prezzi vendita"), pagine[1]);
    CheckBoxSoloAggStorico->setObjectName(QStringLiteral("CheckBoxSoloAggStorico"));
    CheckBoxSoloAggStoricoPubblico = new QCheckBox(QStringLiteral("Solo aggiornamento storico prezzi al pubblico"), pagine[1]);
    CheckBoxSoloAggStoricoPubblico->setObjectName(QStringLiteral("CheckBoxSoloAggStoricoPubblico"));
    CheckAggStoPubblicoPrezzoPres =
        new QCheckBox(QString::fromUtf8("Aggiorna storico anche quando è già presente un prezzo"), pagine[1]);
    CheckAggStoPubblicoPrezzoPres->setObjectName(QStringLiteral("CheckAggStoPubblicoPrezzoPres"));
    // Starts disabled, like the switch it depends on starts off; the toggled handler further down
    // keeps the two together.
    CheckAggStoPubblicoPrezzoPres->setEnabled(false);
    ButtonSincListStoPrVen = new QPushButton(QStringLiteral("&Elabora storico prezzi vendita"), pagine[1]);
    ButtonSincListStoPrVen->setObjectName(QStringLiteral("ButtonSincListStoPrVen"));
    ButtonElaboraStPrezziPubbl = new QPushButton(QStringLiteral("&Elabora storico prezzi al pubblico"), pagine[1]);
    ButtonElaboraStPrezziPubbl->setObjectName(QStringLiteral("ButtonElaboraStPrezziPubbl"));
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxSoloAggStorico, ButtonSincListStoPrVen,
                                                      CheckBoxSoloAggStoricoPubblico, CheckAggStoPubblicoPrezzoPres,
                                                      ButtonElaboraStPrezziPubbl})
        disp.riga(QStringLiteral("GroupSincronizzazione"), w);
    ButtonRicalcolo = new QPushButton(QStringLiteral("Procedi al ricalcolo"), pagine[5]);
    ButtonRicalcolo->setObjectName(QStringLiteral("ButtonRicalcolo"));
    {
        auto* r = new QHBoxLayout;
        // The stretch before the button pushes it to the right edge of the group.
        r->addStretch(1);
        r->addWidget(ButtonRicalcolo);
        disp.riga(QStringLiteral("GroupRicalcoloFiltro"), nullptr, r);
    }

    // The read-only mode of code composition (page 7).
    RadioModalitaCorrenteCompCod = new TGruppoScelte(QStringLiteral("Modalità corrente di funzionamento"),
                                                     {QStringLiteral("Default"), QStringLiteral("Tuvo"), QStringLiteral("Kelv2012")},
                                                     {}, pagine[7]);
    RadioModalitaCorrenteCompCod->setObjectName(QStringLiteral("RadioModalitaCorrenteCompCod"));
    // This group only displays the mode that AggiornaModalitaCompCod works out. It has no stored
    // values and isn't in controlli_, so loading and saving pass it by.
    RadioModalitaCorrenteCompCod->SetSolaLettura(true);
    {
        auto* riga = new QHBoxLayout;
        riga->addWidget(RadioModalitaCorrenteCompCod, 1);
        helpButton(pagine[7], riga,
                   {QStringLiteral("Opzioni:"),
                    QStringLiteral("- DEFAULT possibilità personalizza codice con scelta multipla fra classificazioni. "
                                   "Vale per componenti e finiti.")
                        ,
                    QStringLiteral("Per servizi possibilità di comporre codice avvalendosi delle classificazioni 7-11 "
                                   "(implementato per Lunaro ma disponibile per tutti)")
                        ,
                    QString::fromUtf8("- TUVO si attiva quando distinta mult. è selezionata e semilavorati "),
                    QString::fromUtf8("sono abilitati. Composizione automatica solo per semilavorati. Possibilità "
                                      "scelta multipla fra classificazioni usando le opzioni di sinistra"),
                    QStringLiteral("- KELV2012 si attiva quando nelle inizializzazioni documenti, in modello "
                                   "personalizzazione imposto KELV2012. Posso successivamente scegliere se operare con "
                                   "lo standard 3+4+4+4 oppure 3+2+3+1 (oprux)")},
                   QStringLiteral("ButtonHelpModalitaCompCod"));
        disp.riga(QStringLiteral("GroupSeriali"), nullptr, riga);
    }
    // Comes after the last call of riga, so that the enclosed groups end up below the extra rows
    // added above as well.
    disp.finisci();

    // Named controls.
    auto edit = [&](const char* k) { return static_cast<QLineEdit*>(controlli_.value(QString::fromLatin1(k))); };
    auto combo = [&](const char* k) { return static_cast<QComboBox*>(controlli_.value(QString::fromLatin1(k))); };
    EditIDListStoPrVen = edit(K::IDListStoPrVen);
    EditIDListStoPrPubl = edit(K::IDListStoPrPubl);
    EditIDFasciaScoBase = edit(K::IDFasciaScoBase);
    EditFasciaDefault = edit(K::FasciaDefault);
    EditListinoStock = edit(K::ListinoStock);
    const char* evidenza[] = {K::FasciaEvidenza1, K::FasciaEvidenza2, K::FasciaEvidenza3, K::FasciaEvidenza4,
                              K::FasciaEvidenza5};
    for (int n = 0; n < 5; ++n) {
        EditFasciaEvidenza[n] = edit(evidenza[n]);
        // These are used without a null test further down, so the five keys need a caption in the
        // table.
        ButtonFasciaEvidenza[n] = pulsanti_.value(QString::fromLatin1(evidenza[n]));
    }
    EditCodIvaDefault = edit(K::CodIvaDefault);
    EditArchivioDittaAlternativa = edit(K::ArchivioDittaAlternativa);
    EditRitardoSegnalazioneEquivalenze = edit(K::RitardoSegnalazioneEquivalenze);
    EditRitardoSegnalazioneEquivalenze->setText(QStringLiteral("1000"));
    MemoFiltro = static_cast<QPlainTextEdit*>(controlli_.value(QString::fromLatin1(K::FiltroRicalcoli)));
    ComboCausaleChiusura = combo(K::CausaleChiusura);
    ComboCausaleApertura = combo(K::CausaleApertura);
    // Hidden partner of the two cause combos: entry i holds the bare code of the cause shown at
    // entry i. mostraValore and valoreControllo translate between stored code and visible text by
    // that shared index.
    ComboCodiceCausale = new QComboBox(this);
    ComboCodiceCausale->setObjectName(QStringLiteral("ComboCodiceCausale"));
    ComboCodiceCausale->hide();
    ComboRiordLineaOrdF = combo(K::LineaRiordOrdF);
    ComboRiordTipoDocOrdF = combo(K::TipoDocRiordOrdF);
    ComboRiordPortoOrdF = combo(K::PortoRiordOrdF);
    // Same pairing for the port: the visible combo shows descriptions, this one holds the codes at
    // the same indexes.
    ComboRiordCodPortoOrdF = new QComboBox(this);
    ComboRiordCodPortoOrdF->setObjectName(QStringLiteral("ComboRiordCodPortoOrdF"));
    ComboRiordCodPortoOrdF->hide();
    ComboLineaStoProFo = combo(K::LineaStoProFo);
    ComboFiltroAnaMagCampo = combo(K::FiltroAnaMagCampo);
    CheckCompCodAbilitaInfo1 = static_cast<QCheckBox*>(controlli_.value(QString::fromLatin1(K::CompCodAbilitaInfo1)));
    CheckAbilitaScoBasePrVendita =
        static_cast<QCheckBox*>(controlli_.value(QString::fromLatin1(K::AbilitaScoBasePrVendita)));
    // The user can't change this control, but it remains in controlli_ and so is still loaded and
    // saved with the others.
    controlli_.value(QString::fromLatin1(K::TipoArticoloDefault))->setEnabled(false);
    ButtonIDListStoPrVen = pulsanti_.value(QString::fromLatin1(K::IDListStoPrVen));
    ButtonIDListStoPrPubl = pulsanti_.value(QString::fromLatin1(K::IDListStoPrPubl));
    ButtonIDFasciaScoBase = pulsanti_.value(QString::fromLatin1(K::IDFasciaScoBase));
    ButtonFasciaDefault = pulsanti_.value(QString::fromLatin1(K::FasciaDefault));
    ButtonCodIvaDefault = pulsanti_.value(QString::fromLatin1(K::CodIvaDefault));
    ButtonArchivio = pulsanti_.value(QString::fromLatin1(K::ArchivioDittaAlternativa));

    // The look-ups replace the focus move of the caption buttons.
    for (QPushButton* b : {ButtonIDListStoPrVen, ButtonIDListStoPrPubl, ButtonIDFasciaScoBase, ButtonFasciaDefault,
                           ButtonCodIvaDefault, ButtonArchivio, ButtonFasciaEvidenza[0], ButtonFasciaEvidenza[1],
                           ButtonFasciaEvidenza[2], ButtonFasciaEvidenza[3], ButtonFasciaEvidenza[4]})
        b->disconnect();
    // "&Listino stock" has no action.
    pulsanti_.value(QString::fromLatin1(K::ListinoStock))->disconnect();
    connect(ButtonIDListStoPrVen, &QPushButton::clicked, this, [this] { RicercaListino(EditIDListStoPrVen); });
    connect(ButtonIDListStoPrPubl, &QPushButton::clicked, this, [this] { RicercaListino(EditIDListStoPrPubl); });
    connect(ButtonIDFasciaScoBase, &QPushButton::clicked, this, [this] { RicercaFascia(EditIDFasciaScoBase); });
    connect(ButtonFasciaDefault, &QPushButton::clicked, this, [this] { RicercaFascia(EditFasciaDefault); });
    // n is captured by value, so each button keeps the number of its own edit after the loop has
    // moved on.
    for (int n = 0; n < 5; ++n)
        connect(ButtonFasciaEvidenza[n], &QPushButton::clicked, this, [this, n] { RicercaFascia(EditFasciaEvidenza[n]); });
    connect(ButtonCodIvaDefault, &QPushButton::clicked, this, [this] { ButtonCodIvaDefaultClick(); });
    connect(ButtonArchivio, &QPushButton::clicked, this, [this] { ButtonArchivioClick(); });
    // activated is sent for a choice by the user and not for setCurrentIndex, which is why
    // CaricaParametri calls the same method itself after showing the stored series.
    connect(ComboRiordLineaOrdF, &QComboBox::activated, this, [this] { ComboRiordLineaOrdFSelect(); });
    // The second option has a meaning only together with the first: switching the first off also
    // clears it, so it can't stay checked while disabled.
    connect(CheckBoxSoloAggStoricoPubblico, &QCheckBox::toggled, this, [this](bool on) {
        CheckAggStoPubblicoPrezzoPres->setEnabled(on);
        if (!on) CheckAggStoPubblicoPrezzoPres->setChecked(false);
    });
    connect(ButtonSincListStoPrVen, &QPushButton::clicked, this, [this] { ButtonSincListStoPrVenClick(); });
    connect(ButtonElaboraStPrezziPubbl, &QPushButton::clicked, this, [this] { ButtonElaboraStPrezziPubblClick(); });
    connect(ButtonRicalcolo, &QPushButton::clicked, this, [this] { ButtonRicalcoloClick(); });
    // The settings' store and the runs on prices and their histories.
    ComandiScrittura({ButtonOk, ButtonSincListStoPrVen, ButtonElaboraStPrezziPubbl, ButtonRicalcolo});

    // Decode timers.
    struct Decodifica {
        // Restarted by each change of the id edit; on expiry the id is decoded into the name edit.
        QTimer* timer;
        QLineEdit* id;
        QLineEdit* nome;
        // True looks the id up as a list in LISTSC, false as a band in FASCESC.
        bool listino;
    };
    std::vector<Decodifica> d{{&TimerListStoPrVen, EditIDListStoPrVen, EditStaticListStoPrVen, true},
                              {&TimerListStoPrPubl, EditIDListStoPrPubl, EditStaticListStoPrPubl, true},
                              {&TimerListinoStock, EditListinoStock, EditStaticListinoDefault, true},
                              {&TimerFasciaScoBase, EditIDFasciaScoBase, EditStaticFasciaScoBase, false},
                              {&TimerFasciaDefault, EditFasciaDefault, EditStaticFasciaDefault, false}};
    for (int n = 0; n < 5; ++n) d.push_back({&TimerFasciaEvidenza[n], EditFasciaEvidenza[n], EditStaticFasciaEvidenza[n], false});
    for (const Decodifica& x : d) {
        // Single shot with a restart on each change gives one query per pause instead of one per
        // key. Typing "12" with 200 ms between the digits starts the timer at 0 and again at 200,
        // so the one decode comes at 700 ms. Loading stored values and look-up answers go through
        // the same signal.
        x.timer->setSingleShot(true);
        x.timer->setInterval(500);
        connect(x.id, &QLineEdit::textChanged, x.timer, [t = x.timer] { t->start(); });
        // x is copied into the handler because the vector d ends with this method, while the
        // timers and edits live on.
        connect(x.timer, &QTimer::timeout, this, [this, x] {
            if (x.listino)
                DecodificaListino(x.id, x.nome);
            else
                DecodificaFascia(x.id, x.nome);
        });
    }
    TimerCodIVADefault.setSingleShot(true);
    TimerCodIVADefault.setInterval(400);
    // Rate and description are cleared at once, not on expiry, so that the old ones don't stand
    // beside a code that is being changed.
    connect(EditCodIvaDefault, &QLineEdit::textChanged, this, [this] {
        StaticAliquota->clear();
        StaticDescrizioneIva->clear();
        TimerCodIVADefault.start();
    });
    connect(&TimerCodIVADefault, &QTimer::timeout, this, [this] { DecodificaCodIva(); });
}

// Runs once from the constructor. The order matters: the queries need the context, the controls
// must exist before the combos are filled, and the combos must be full before the values are
// loaded, since a stored value is selected by searching the entries.
void TPersMagForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    const QString icona = ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO");
    // Without the icon file the window simply keeps its default icon.
    if (QFileInfo::exists(icona)) setIconFile(icona);
    ImpostaTitolo(QStringLiteral("Personalizzazioni magazzino"));
    ApertaDaHost = false;
    CodiceProgetto = DM()->CodiceProgetto;
    CodiceSituazione = DM()->SitPersMagForm;

    DataModuleAzinel = std::make_unique<TDataModuleAzinel>(DM()->SlotContesto);
    // A plain pointer to the module that DataModuleAzinel owns; it is valid only as long as the
    // unique_ptr holds the module.
    SlotAzinel = DataModuleAzinel.get();

    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    QueryAux2.setDatabase(&ctx->IBDatabase1);
    QueryAux2.setTransaction(&ctx->IBTransaction1);
    costruisci();
    // Both are set, so the page and the marked tab agree at the start even if building them had
    // moved either one.
    NoteBookPersMag->setCurrentIndex(0);
    TabSetPersMag->setCurrentIndex(0);
    riempiCombo();
    CaricaParametri();
    // As large as the largest page needs, within the screen.
    QSize dim = sizeHint();
    // Each dimension is limited on its own: a hint of 1400 x 900 on an available area of 1280 x
    // 1000 gives 1280 x 900. Without a screen the hint is used as it is.
    if (const QScreen* sc = screen()) dim = dim.boundedTo(sc->availableGeometry().size());
    resize(dim);
}

// Adds the entries that come from the database. Must run before CaricaParametri: a stored value
// whose entry isn't there yet would not be found and nothing would be selected.
void TPersMagForm::riempiCombo()
{
    TTabXForm* ctx = Contesto();
    // Runs a query and hands each row to f. The try block lies inside, so a failing query shows
    // its message, leaves its combo with the entries read so far, and lets the following ones
    // still be filled.
    auto righe = [&](const QString& sql, const std::function<void(plat::Statement&)>& f) {
        try {
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(sql);
            q.execQuery();
            while (!q.eof()) {
                f(q);
                q.next();
            }
        } catch (const std::exception& e) {
            errore(QString::fromUtf8(e.what()));
        }
    };
    // The empty entry allows choosing no cause. The hidden combo needs it too, or its indexes
    // would be one behind those of the visible combos.
    ComboCausaleChiusura->addItem(QString());
    ComboCausaleApertura->addItem(QString());
    ComboCodiceCausale->addItem(QString());
    righe(QStringLiteral("SELECT CODICE,DESCRIZIONE FROM CAUMAG1 ORDER BY CODICE"), [&](plat::Statement& q) {
        // Code "C1" with description "Carico" is shown as "C1 - Carico", while the hidden combo
        // gets just "C1". The three additions belong together and must stay in this one step.
        const QString voce = q.field(0).asString() + QStringLiteral(" - ") + q.field(1).asString();
        ComboCausaleChiusura->addItem(voce);
        ComboCausaleApertura->addItem(voce);
        ComboCodiceCausale->addItem(q.field(0).asString());
    });
    // The series combo is sorted: the empty item sorts first.
    QStringList linee{QString()};
    // No ORDER BY here: the names are sorted below together with the empty entry.
    righe(QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO='ORDF'"), [&](plat::Statement& q) { linee << q.field(0).asString(); });
    linee.sort();
    ComboRiordLineaOrdF->addItems(linee);
    ComboRiordPortoOrdF->addItem(QString());
    ComboRiordCodPortoOrdF->addItem(QString());
    // Rows come by description, the text that is shown. The hidden combo takes its codes in that
    // same order, not in the order of the codes, to keep the indexes equal.
    righe(QStringLiteral("SELECT CODICE,DESCRIZIONE FROM PORTO ORDER BY DESCRIZIONE"), [&](plat::Statement& q) {
        ComboRiordCodPortoOrdF->addItem(q.field(0).asString());
        ComboRiordPortoOrdF->addItem(q.field(1).asString());
    });
    ComboLineaStoProFo->addItem(QString());
    righe(QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO='FT' ORDER BY NOME"),
          [&](plat::Statement& q) { ComboLineaStoProFo->addItem(q.field(0).asString()); });
    // Reads the column names of ANAMAG from the database's own system tables, so the choice
    // follows the table's actual structure. System names are padded with blanks, hence the
    // trimming; an untrimmed entry would not match a stored name.
    righe(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ANAMAG' "
                         "AND RDB$RELATION_NAME NOT STARTING WITH 'RDB$' ORDER BY RDB$FIELD_NAME"),
          [&](plat::Statement& q) { ComboFiltroAnaMagCampo->addItem(q.field(0).asString().trimmed()); });
}

// ------------------------------------------------------------------ loading and saving

void TPersMagForm::mostraValore(const TChiavePersMag& c, const QString& valore)
{
    QWidget* w = controlli_.value(QString::fromLatin1(c.Nome));
    switch (c.Tipo) {
    case T::Interruttore:
    case T::InterruttoreLargo: static_cast<QCheckBox*>(w)->setChecked(K::Acceso(c, valore)); break;
    case T::Testo:
    case T::Intero: static_cast<QLineEdit*>(w)->setText(valore); break;
    case T::Memo: {
        QString t = valore;
        // An acute accent in the stored text is turned into a plain apostrophe for display, so the
        // memo shows quotes as they are typed.
        t.replace(QChar(0x00B4), QLatin1Char('\''));
        static_cast<QPlainTextEdit*>(w)->setPlainText(t);
        break;
    }
    case T::Scelta: static_cast<TGruppoScelte*>(w)->SetItemIndex(K::IndiceScelta(c, valore)); break;
    case T::Combo: {
        auto* cb = static_cast<QComboBox*>(w);
        // The match is exact, upper and lower case included. A value without an entry gives -1,
        // which clears the selection, and valoreControllo then returns an empty string.
        cb->setCurrentIndex(cb->findText(valore, Qt::MatchExactly));
        break;
    }
    case T::ComboCodice: {
        auto* cb = static_cast<QComboBox*>(w);
        // Finds the stored code in the hidden combo and selects the same index in the visible one:
        // code "C1" at index 3 selects entry 3. Any ComboCodice control other than the port is
        // taken as a cause combo, so a further kind of code needs its own branch here and in
        // valoreControllo.
        QComboBox* codici = cb == ComboRiordPortoOrdF ? ComboRiordCodPortoOrdF : ComboCodiceCausale;
        cb->setCurrentIndex(codici->findText(valore, Qt::MatchExactly));
        break;
    }
    case T::Spin: static_cast<QSpinBox*>(w)->setValue(K::ValoreSpin(c, valore)); break;
    }
}

// Returns the text to store for a key. It works on what is on the screen, so the controls must
// already be built and loaded.
QString TPersMagForm::valoreControllo(const TChiavePersMag& c) const
{
    QWidget* w = controlli_.value(QString::fromLatin1(c.Nome));
    switch (c.Tipo) {
    case T::Interruttore:
    case T::InterruttoreLargo: return static_cast<QCheckBox*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case T::Testo:
    case T::Intero: return static_cast<QLineEdit*>(w)->text();
    case T::Memo: return static_cast<QPlainTextEdit*>(w)->toPlainText();
    case T::Scelta: {
        auto* g = static_cast<TGruppoScelte*>(w);
        // With no entry chosen the first is selected, on the screen too, so that a radio group has
        // a value to store. The method is const for the form, yet it changes this control.
        if (g->ItemIndex() < 0) g->SetItemIndex(0);
        // Turns the index into the stored value from the table; value() gives an empty string if
        // the table has no entry at that index.
        return c.Valori.value(g->ItemIndex());
    }
    case T::Combo: {
        auto* cb = static_cast<QComboBox*>(w);
        return cb->currentIndex() < 0 ? QString() : cb->currentText();
    }
    case T::ComboCodice: {
        auto* cb = static_cast<QComboBox*>(w);
        QComboBox* codici = cb == ComboRiordPortoOrdF ? ComboRiordCodPortoOrdF : ComboCodiceCausale;
        // The hidden combo is read at the index of the visible one, so what is stored is the code
        // and not the description.
        return cb->currentIndex() < 0 ? QString() : codici->itemText(cb->currentIndex());
    }
    // Reads the displayed text; no prefix or suffix is set on these boxes, so it is just the
    // number.
    case T::Spin: return static_cast<QSpinBox*>(w)->text();
    }
    return QString();
}

// Shows the stored value of each key, then sets what depends on several of them. Values are taken
// from the memo or the plain column of the store as c.Colonna says, with the same PerUtente flag
// that SalvaParametri writes with.
void TPersMagForm::CaricaParametri()
{
    TTabXForm* ctx = Contesto();
    for (const TChiavePersMag& c : K::Tutte()) {
        const QString nome = QString::fromLatin1(c.Nome);
        QString valore;
        try {
            valore = c.Colonna == ColonnaTabX::Memo ? ctx->ValoreMTabX(nome, c.PerUtente) : ctx->ValoreTabX(nome, c.PerUtente);
        } catch (const std::exception&) {
            // A key that can't be read counts as empty, so one failure doesn't keep the rest from
            // loading.
            valore.clear();
        }
        mostraValore(c, valore);
        // The document types follow the series.
        if (nome == QLatin1String(K::LineaRiordOrdF)) ComboRiordLineaOrdFSelect();
    }
    const QString info1 = static_cast<QLineEdit*>(controlli_.value(QString::fromLatin1(K::Info1)))->text();
    // The check box takes the user's own name for the first info field as its caption; with that
    // field empty the caption from the table stays.
    if (!info1.isEmpty()) CheckCompCodAbilitaInfo1->setText(info1);
    AggiornaModalitaCompCod();
}

// Works out the mode shown on the composition page. It reads two check boxes of the form, so
// CaricaParametri calls it after the loop over the keys.
void TPersMagForm::AggiornaModalitaCompCod()
{
    auto acceso = [&](const char* k) { return static_cast<QCheckBox*>(controlli_.value(QString::fromLatin1(k)))->isChecked(); };
    // The numbers are indexes into the entries given in costruisci: 0 Default, 1 Tuvo, 2 Kelv2012.
    // The KELV2012 model comes first and wins even when both switches are on; with just one switch
    // on the mode stays Default.
    int i = 0;
    if (DM()->ModelloPersonalizzazioni == QLatin1String("KELV2012"))
        i = 2;
    else if (acceso(K::AbilitaDistMul) && acceso(K::AbilitaSemilavorati))
        i = 1;
    RadioModalitaCorrenteCompCod->SetItemIndex(i);
}

// Checks the list id in edit and, if no such list exists, creates it with the given name and type
// 'N'. True means that saving may go on, which includes an empty field. On false the user has
// already been told why.
bool TPersMagForm::controllaListino(QLineEdit* edit, const QString& nome, const QString& erroreInserimento,
                                    bool controllaTipo, bool& fallito)
{
    const QString testo = edit->text().trimmed();
    if (testo.isEmpty()) return true;
    TTabXForm* ctx = Contesto();
    qint64 id = 0;
    if (!idIntero(testo, id)) {
        errore(erroreInserimento);
        return false;
    }
    try {
        ctx->IBTransaction1.startIfNeeded();
        QString nomeTrovato, tipo;
        bool trovato = false;
        {
            // The statement lives in its own block, so it is gone before the INSERT and the commit
            // below; the results are copied out first.
            plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(QStringLiteral("SELECT NOME,TIPO FROM LISTSC WHERE ID = :ID"));
            q.setParam(QStringLiteral("ID"), id);
            q.execQuery();
            trovato = !q.eof();
            if (trovato) {
                nomeTrovato = q.field(0).asString();
                tipo = q.field(1).asString();
            }
        }
        if (!trovato) {
            try {
                plat::Statement i(&ctx->IBDatabase1, &ctx->IBTransaction1);
                i.setSql(QStringLiteral("INSERT INTO LISTSC (ID, NOME, TIPO) VALUES (:ID, :NOME, 'N')"));
                i.setParam(QStringLiteral("ID"), id);
                i.setParam(QStringLiteral("NOME"), nome);
                i.execQuery();
                i.close();
                // commitRetaining makes the new list permanent at once and keeps the transaction
                // open for the queries that follow. The list therefore stays even if a later check
                // stops the save.
                ctx->IBTransaction1.commitRetaining();
            } catch (const std::exception&) {
                // Undoes the failed insert without closing the transaction. Should the rollback
                // itself throw, the outer catch gives the same message.
                ctx->IBTransaction1.rollbackRetaining();
                errore(erroreInserimento);
                return false;
            }
            avviso(QStringLiteral("Creato nuovo listino"));
            return true;
        }
        // Each history needs a list with exactly its own name. If both fields hold a new id 7, the
        // first check creates it as "STORICO PREZZI VENDITA", and the second finds that name
        // instead of its own and refuses.
        if (nomeTrovato != nome) {
            avviso(QStringLiteral("Il listino indicato si chiama \"") + nomeTrovato + QStringLiteral("\".\r\n") +
                   QStringLiteral("Sceglierne uno che si chiama \"") + nome + QStringLiteral("\""));
            return false;
        }
        // The type is looked at only while no earlier check has failed; the name check above is
        // made in any case.
        if (controllaTipo && !fallito && tipo != QLatin1String("N")) {
            avviso(QString::fromUtf8("Il listino indicato è di tipo \"") + tipo + QStringLiteral("\".\r\n") +
                   QStringLiteral("Sceglierne uno di tipo \"N\""));
            return false;
        }
        return true;
    } catch (const std::exception&) {
        errore(erroreInserimento);
        return false;
    }
}

// Like controllaListino, but for the base discount band: an existing id is accepted whatever its
// name, and a missing one is created as 'SCONTI BASE'. An empty field is accepted.
bool TPersMagForm::controllaFascia()
{
    const QString testo = EditIDFasciaScoBase->text().trimmed();
    if (testo.isEmpty()) return true;
    const QString msg = QStringLiteral("Errore interno durante il salvataggio del parametro ID Fascia sconti base");
    TTabXForm* ctx = Contesto();
    qint64 id = 0;
    if (!idIntero(testo, id)) {
        errore(msg);
        return false;
    }
    try {
        ctx->IBTransaction1.startIfNeeded();
        bool trovato = false;
        {
            plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(QStringLiteral("SELECT NOME FROM FASCESC WHERE ID = :ID"));
            q.setParam(QStringLiteral("ID"), id);
            q.execQuery();
            trovato = !q.eof();
        }
        if (trovato) return true;
        plat::Statement i(&ctx->IBDatabase1, &ctx->IBTransaction1);
        i.setSql(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (:ID, 'SCONTI BASE')"));
        i.setParam(QStringLiteral("ID"), id);
        i.execQuery();
        i.close();
        ctx->IBTransaction1.commitRetaining();
        avviso(QStringLiteral("Creata nuova fascia SCONTI BASE"));
        return true;
    } catch (const std::exception&) {
        // The rollback has its own try block, so that an exception from it can't leave this
        // handler and the message below still appears.
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (...) {
        }
        errore(msg);
        return false;
    }
}

// Two phases: the ids are checked first, and the loop that writes the keys starts only when the
// three checks have passed.
bool TPersMagForm::SalvaParametri()
{
    bool fallito = false;
    // Each check runs even after an earlier one has failed, so the user learns of problems in
    // several fields with one press of OK.
    if (!controllaListino(EditIDListStoPrVen, QStringLiteral("STORICO PREZZI VENDITA"),
                          QStringLiteral("Errore interno durante il salvataggio del parametro ID Listino storico prezzi vendita"),
                          true, fallito))
        fallito = true;
    if (!controllaListino(EditIDListStoPrPubl, QStringLiteral("STORICO PREZZI AL PUBBLICO"),
                          QStringLiteral("Errore interno durante il salvataggio del parametro ID Listino storico prezzi al pubblico"),
                          true, fallito))
        fallito = true;
    if (!controllaFascia()) fallito = true;
    if (fallito) return false;

    TTabXForm* ctx = Contesto();
    bool esito = true;
    for (const TChiavePersMag& c : K::Tutte()) {
        const QString nome = QString::fromLatin1(c.Nome);
        const QString valore = valoreControllo(c);
        if (c.Tipo == T::Intero) {
            // Written only when filled, and only as a whole number.
            if (valore.isEmpty()) continue;
            bool ok = false;
            // Only the validity is of interest here; the text is stored as typed. "1000" passes,
            // "1e3" and a field with nothing but blanks are refused.
            valore.trimmed().toLongLong(&ok);
            if (!ok) {
                avviso(QStringLiteral("Impostare un valore numerico valido per \"Ritardo schermata equivalenze\" (Class. e Info)"));
                return false;
            }
        }
        // The column and the PerUtente flag must match those in CaricaParametri, or the value
        // would be written to one place and read from another.
        esito = c.Colonna == ColonnaTabX::Memo ? ctx->SettaValoreMTabX(nome, valore, c.PerUtente)
                                               : ctx->SettaValoreTabX(nome, valore, c.PerUtente);
        if (!esito) return false;
    }
    return esito;
}

// Asks ModificaConsentita before touching anything. The window closes after a complete save;
// otherwise it stays open with the entries intact, and this message follows the more specific ones
// from the checks.
void TPersMagForm::ButtonOkClick()
{
    if (!ModificaConsentita()) return;
    if (SalvaParametri())
        close();
    else
        errore(QStringLiteral("Errore interno durante il salvataggio dei parametri"));
}

// Closes without writing; changes made in the controls are dropped.
void TPersMagForm::ButtonCancelClick() { close(); }

// ------------------------------------------------------------------ look-ups and decodes

namespace {
// Returns the first column of the first row, or an empty string when there is no row or the query
// fails. The statement must name its parameter :ID, whatever column it is compared with. secondo
// is set only when a row is found and colonne is above 1, so the caller should start it empty.
QString primoNome(TTabXForm* ctx, const QString& sql, const QVariant& chiave, int colonne = 1, QString* secondo = nullptr)
{
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(sql);
        q.setParam(QStringLiteral("ID"), chiave);
        q.execQuery();
        if (q.eof()) return QString();
        if (colonne > 1 && secondo) *secondo = q.field(1).asString();
        return q.field(0).asString();
    } catch (const std::exception&) {
        return QString();
    }
}
} // namespace

void TPersMagForm::DecodificaListino(QLineEdit* id, QLineEdit* nome)
{
    // Cleared first, so an empty, invalid or unknown id leaves no old name standing beside it.
    nome->clear();
    qint64 n = 0;
    if (id->text().trimmed().isEmpty() || !idIntero(id->text(), n)) return;
    nome->setText(primoNome(Contesto(), QStringLiteral("SELECT NOME FROM LISTSC WHERE ID = :ID"), n));
}

void TPersMagForm::DecodificaFascia(QLineEdit* id, QLineEdit* nome)
{
    // Same rule as for the lists: the field stays empty unless the id is a whole number found in
    // FASCESC.
    nome->clear();
    qint64 n = 0;
    if (id->text().trimmed().isEmpty() || !idIntero(id->text(), n)) return;
    nome->setText(primoNome(Contesto(), QStringLiteral("SELECT NOME FROM FASCESC WHERE ID = :ID"), n));
}

void TPersMagForm::DecodificaCodIva()
{
    // Stops a pending run, so that the same code isn't decoded again when the method is called
    // before the timer expires.
    TimerCodIVADefault.stop();
    StaticAliquota->clear();
    StaticDescrizioneIva->clear();
    const QString codice = EditCodIvaDefault->text().trimmed();
    if (codice.isEmpty()) return;
    QString descrizione;
    // One query fetches both texts: the rate comes back as the result and the description through
    // the last argument. The code is passed as text, since CODICE is compared with it as typed.
    // For an unknown code both labels end up empty.
    const QString aliquota = primoNome(Contesto(), QStringLiteral("SELECT ALIQUOTA, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :ID"),
                                       codice, 2, &descrizione);
    StaticAliquota->setText(aliquota);
    StaticDescrizioneIva->setText(descrizione);
}

// Opens the general search on a table with ID and NOME and returns the chosen ID as text. The
// request is described in r, turned into XML and handed to the function that TFinestraRegistro
// supplies. The caller must look at ok before using the answer.
QString TPersMagForm::rispostaRicerca(const QString& tabella, int sitForm, int sitGriglia, const QString& posiziona, bool& ok)
{
    TZynRicerca r;
    r.ParametroArchivio = QStringLiteral("Archivio");
    r.NomeTabella = tabella;
    r.CodiceProgetto = DM()->CodiceProgetto;
    r.CodiceProgettoForm = DM()->CodiceProgetto;
    r.SituazioneForm = sitForm;
    r.SituazioneZynGrid = sitGriglia;
    r.CampiRic.Aggiungi(QStringLiteral("ID"), QStringLiteral("ID"));
    r.CampiRic.Aggiungi(QStringLiteral("NOME"), QStringLiteral("Nome"));
    r.CampiRitorno << QStringLiteral("ID");
    // Null means no starting record, as RicercaListino asks; RicercaFascia passes a non-null text
    // from its edit, which becomes the ID to position on.
    if (!posiziona.isNull()) {
        r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
        TZynCampoPos& p = r.PosizionaCampo->Aggiungi();
        p.NomeCampo = QStringLiteral("ID");
        p.ValoreCampo = posiziona;
    }
    QString risposta;
    ok = false;
    try {
        // An exception of any type ends here with a message and ok set to false, so the callers
        // leave their edits as they were.
        ok = TFinestraRegistro::RicercaUniversale()(GeneraTestoXML(r), Contesto()->NumUtente, risposta);
    } catch (...) {
        errore(QStringLiteral("Errore nell'accesso alla DLL Azinel"));
        ok = false;
    }
    return risposta;
}

void TPersMagForm::RicercaListino(QLineEdit* edit)
{
    bool ok = false;
    const QString r = rispostaRicerca(QStringLiteral("LISTSC"), DM()->SitRicListiniVenditaForm,
                                      DM()->SitRicListiniVenditaGrid, QString(), ok);
    // Setting the text starts the decode timer of the edit, which then shows the name of the
    // chosen list.
    if (ok) edit->setText(r);
}

void TPersMagForm::RicercaFascia(QLineEdit* edit)
{
    bool ok = false;
    // A null text would be taken as no position at all, so it is replaced by a non-null one.
    const QString r = rispostaRicerca(QStringLiteral("FASCESC"), DM()->SitRicFasceForm, DM()->SitRicFasceGrid,
                                      edit->text().isNull() ? QStringLiteral("") : edit->text(), ok);
    // An empty answer leaves the present band in place.
    if (ok && !r.isEmpty()) edit->setText(r);
}

void TPersMagForm::ButtonCodIvaDefaultClick()
{
    bool esterna = false;
    try {
        // The external search is used when ModoContabScad is not "1" and the module reports the
        // function as enabled; with "1" the module isn't asked. If either step throws, the button
        // falls back to moving the focus into the edit.
        esterna = Contesto()->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QLatin1String("1") &&
                  DataModuleAzinel->FunzioneEsternaAbilitata(DataModuleAzinel->NumRicercaCodiciIva);
    } catch (const std::exception&) {
        esterna = false;
    }
    if (esterna)
        EditCodIvaDefault->setText(DataModuleAzinel->RicercaCodIvaEst(EditCodIvaDefault->text()));
    else
        EditCodIvaDefault->setFocus();
}

void TPersMagForm::ButtonArchivioClick()
{
    const QString inizio = EditArchivioDittaAlternativa->text();
    QString scelto;
    // A ScegliFile that has been set takes the place of the file dialog; it gets the present path
    // and returns the chosen one.
    if (ScegliFile)
        scelto = ScegliFile(inizio);
    else
        scelto = QFileDialog::getOpenFileName(this, QString(), inizio,
                                              QStringLiteral("Archivi Interbase (*.gdb *.fdb)"));
    // A cancelled dialog returns an empty string, and the present path is kept.
    if (!scelto.isEmpty()) EditArchivioDittaAlternativa->setText(scelto);
}

// Refills the document types for the chosen series. Called when the user picks a series and by
// CaricaParametri while loading.
void TPersMagForm::ComboRiordLineaOrdFSelect()
{
    // The types of the previous series go first, so with no series chosen the combo stays without
    // entries and its value is stored as empty.
    ComboRiordTipoDocOrdF->clear();
    const QString linea = ComboRiordLineaOrdF->currentIndex() < 0 ? QString() : ComboRiordLineaOrdF->currentText();
    if (linea.isEmpty()) return;
    // The first entry added to an empty combo becomes the current one, so after a change of series
    // no type is chosen until the user picks one or loading sets it.
    ComboRiordTipoDocOrdF->addItem(QString());
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT TIPODOCUMENTO FROM TIPIDOC WHERE LINEA = :LINEA ORDER BY TIPODOCUMENTO"));
        q.setParam(QStringLiteral("LINEA"), linea);
        q.execQuery();
        while (!q.eof()) {
            ComboRiordTipoDocOrdF->addItem(q.field(0).asString());
            q.next();
        }
    } catch (const std::exception& e) {
        errore(QString::fromUtf8(e.what()));
    }
}

} // namespace warf
