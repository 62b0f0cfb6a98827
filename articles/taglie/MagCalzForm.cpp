/*
 * Drives a register whose table holds one row per size while its list groups the sizes of an
 * article, so its commands write by CODICE instead of by single row. The constructor sets what the
 * base register reads and then calls Inizializzazione, which reads the settings, prepares the
 * frames and wires the buttons; PreparaIstruzioneLista builds the list statement from those
 * settings. Editing commands check Modo and the right to modify, write on the context's main
 * transaction and reopen the list, usually on the code they touched. CodiceCorrente carries that
 * code from the start of an edit or insertion to its end.
 */
#include "articles/taglie/MagCalzForm.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "articles/data/ImmagineArticolo.h"
#include "articles/dialogs/ArtImmagForm.h"
#include "articles/insert/ArticoloTaglie.h"
#include "articles/insert/DialoghiInserimento.h"
#include "articles/insert/InsCod2Form.h"
#include "articles/register/ListaMag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kErroreInserimento = QStringLiteral("Errore interno: impossibile inserire un nuovo record");

void icona(plat::Form& f)
{
    const QString file = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    // A missing icon file is no error: the dialog keeps the icon it has.
    if (QFile::exists(file)) f.setIconFile(file);
}

QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

// One change of the article rows on the context's main transaction,
// committed retaining; on failure rolled back, the statement saved in
// "Errore.sql" and `messaggio` shown with the engine's text (`separatore`
// between them). False then.
bool scriviArticoli(TTabXForm* ctx, const QString& sql, const ParametriSql& p, const QString& messaggio,
                    const QString& separatore)
{
    plat::Transaction& tr = ctx->IBTransaction1;
    // Starting the transaction is inside the try as well, so a failure there is reported like a
    // failed statement. The statement object is local to this block and is destroyed before the
    // handler rolls back.
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, p);
        st.execute();
        // Committing retaining makes the change permanent but keeps the transaction usable for
        // whatever else works in it.
        tr.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        // A rollback that fails too is swallowed, so that the first error is the one saved and
        // shown. It comes before the message, or the changed rows would stay locked while the user
        // reads it.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        SalvaErroreSql(sql, p);
        Errore(messaggio + separatore + testoEccezione(e));
        return false;
    }
}

} // namespace

// The table, key and frames are set before the final call to Inizializzazione, which uses them.
// The frames have this window as parent, so Qt deletes them with it.
TMagCalzForm::TMagCalzForm(TDataModuleBase** slotModulo, QWidget* parent)
    : TFinestraRegistro(slotModulo, parent), QueryMagCalz(QueryLista)
{
    setObjectName(QStringLiteral("MagCalzForm"));
    Tabella = QStringLiteral("ANAMAG");
    // One list row stands for every size of the code: the code is the key,
    // and the edit lock holds all its rows.
    CampoChiave = QStringLiteral("CODICE");
    CodiceProgetto = 200;
    CodiceSituazione = 157;
    SituazioneGriglia = 158;
    TestoInUso = QStringLiteral("Attenzione: l'articolo corrente è in uso da un'altro utente");
    TestoCancellato = QStringLiteral("L'articolo selezionato è già stato cancellato da un altro utente");
    InserisciChiavePrima = false;

    FrameMagCalzEdit1_1 = new TFrameMagCalzEdit1(this);
    FrameMagCalzEdit1_1->setObjectName(QStringLiteral("FrameMagCalzEdit1_1"));
    FrameMagCalzEdit2_1 = new TFrameMagCalzEdit2(this);
    FrameMagCalzEdit2_1->setObjectName(QStringLiteral("FrameMagCalzEdit2_1"));
    FrameMagCalzRicerche1 = new TFrameMagCalzRicerche(this);
    FrameMagCalzRicerche1->setObjectName(QStringLiteral("FrameMagCalzRicerche1"));
    Frame1 = FrameMagCalzEdit1_1;
    Frame2 = FrameMagCalzEdit2_1;
    AggiungiPaginaRicerche(FrameMagCalzRicerche1);
    Griglia->OnColoreCella = [this](const QModelIndex& i) { return ColoreCella(i); };
    // The list has no key column of the table to order by.
    Griglia->OrdinaPerChiavePrimaria = false;
    // Rows as tall as a line of text: the list shows as many articles as
    // its height allows.
    Griglia->verticalHeader()->setMinimumSectionSize(Griglia->fontMetrics().height() + 4);
    // With a font 16 pixels high the rows are 22 against a minimum of 20, so the minimum does not
    // stand in the way of the chosen height.
    Griglia->verticalHeader()->setDefaultSectionSize(Griglia->fontMetrics().height() + 6);
    // The pages take no more height than they ask for, which leaves the rest of the window to the
    // grid.
    NoteBook->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    resize(1150, 900);   // the stored position, when there is one, wins
    Inizializzazione();
}

TMagCalzForm::~TMagCalzForm()
{
    // The callback captures this window, so it is cleared before the members it reads go away.
    Griglia->OnColoreCella = nullptr;
    if (ModuloAzinel) {
        // The data module's pointer is cleared only if it still names this window's object; one
        // put there since by someone else is left alone.
        if (DM() && DM()->ModuloAzinel == ModuloAzinel) DM()->ModuloAzinel = nullptr;
        delete ModuloAzinel;
        ModuloAzinel = nullptr;
    }
}

// The cast is unchecked and relies on the opener, which fills the slot with a TDataModuleWarf.
TDataModuleWarf* TMagCalzForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// The order matters: the settings come first because the frames take AspettoPrezzi, the afterOpen
// handler is in place before InizializzaRegistro, and the buttons are rewired after it so that
// connections already made to this window can be dropped.
void TMagCalzForm::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    IntestazioneRegistroArticoli(*this, dm);
    ApertaDaHost = false;
    ModuloAzinel = new TDataModuleAzinel(dm->SlotContesto);
    dm->ModuloAzinel = ModuloAzinel;
    std::map<QString, QString> tabx = ctx->ValoriTabX(
        {QStringLiteral("CodIvaDefault"), QStringLiteral("AbilitaPag2AnaMag"), QStringLiteral("AspettoMagCalz")});
    CodIvaDefault = tabx[QStringLiteral("CodIvaDefault")];
    // Only the exact text "1" turns the second page on; an empty or different value leaves it off,
    // and the list statement then omits the ANAMAG2 columns.
    AbilitaPagina2 = tabx[QStringLiteral("AbilitaPag2AnaMag")] == QStringLiteral("1");
    bool ok = false;
    AspettoPrezzi = tabx[QStringLiteral("AspettoMagCalz")].trimmed().toInt(&ok);
    // An empty or non-numeric setting counts as 0, the layout with the supplier's list price and
    // three discounts.
    if (!ok) AspettoPrezzi = 0;

    FrameMagCalzEdit1_1->SlotModulo = SlotDataModule;
    FrameMagCalzEdit1_1->Inizializza(dm, &SourceLista, AspettoPrezzi);
    FrameMagCalzEdit2_1->SlotModulo = SlotDataModule;
    FrameMagCalzEdit2_1->Inizializza(dm, AspettoPrezzi);
    FrameMagCalzRicerche1->Inizializza(dm);
    // This runs at every opening of the list, including the reopening after a write, so the
    // commands need not refresh the formats or the counter of selected rows themselves.
    QueryLista.afterOpen = [this](plat::Dataset&) {
        FrameMagCalzEdit1_1->FormattaVisualizzazioneCampi();
        plat::runGuarded([this] { AggiornaContatoreOpMassiva(); }, this);
    };

    InizializzaRegistro();
    Griglia->NomeTabella = QStringLiteral("ANAMAG");
    TFrameMagCalzEdit1* f1 = FrameMagCalzEdit1_1;
    // "&Nuovo" and "&Elimina" act on every size of the article.
    disconnect(f1->ButtonNuovo, nullptr, this, nullptr);
    // Qt adds connections without replacing earlier ones; unless the old ones were dropped, a
    // click would also run the handler connected before, beside the one for all the sizes.
    disconnect(f1->ButtonElimina, nullptr, this, nullptr);
    connect(f1->ButtonNuovo, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { NuovoArticoloClick(); }, this); });
    connect(f1->ButtonElimina, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { EliminaArticoloClick(); }, this); });
    connect(f1->ButtonRicerche, &QPushButton::clicked, this, [this] { MostraPaginaRicerche(true); });
    connect(f1->ButtonCodice1, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { Codice1Click(); }, this); });
    connect(f1->ButtonPagina2, &QPushButton::clicked, this, [this] {
        plat::runGuarded([this] {
            if (ListaVuota()) return;
            TAnaMag2 r;
            r.Codice = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
            // The ten slots map to columns 7 to 16: k = 0 reads CLASSIFICAZIONE7 and INFO7, k = 9
            // reads CLASSIFICAZIONE16 and INFO16. The columns are in the list only when the second
            // page is enabled, so each is looked up and a missing one leaves its slot as it was.
            for (int k = 0; k < 10; ++k) {
                if (plat::Field* c = QueryLista.findField(QStringLiteral("CLASSIFICAZIONE%1").arg(k + 7)))
                    r.Classificazione[size_t(k)] = c->asString();
                if (plat::Field* c = QueryLista.findField(QStringLiteral("INFO%1").arg(k + 7))) r.Info[size_t(k)] = c->asString();
            }
            // The dialog works on the local record filled from the current row, and nothing is
            // read back from it afterwards.
            TPag2AnaMagForm dialogo(SlotDataModule, r, false, this);
            dialogo.showModal();
        }, this);
    });
    // The selection flag follows the left button only: the box shows the
    // row's flag, a click asks for the change.
    f1->CheckOpMassiva->setFocusPolicy(Qt::NoFocus);
    connect(f1->CheckOpMassiva, &QCheckBox::clicked, this, [this](bool) {
        {
            // Qt has already flipped the box when clicked arrives, so it is flipped back first: if
            // the change is then refused or fails, the box still agrees with the row. The blocker
            // keeps this correction from emitting signals, and its scope ends before the write.
            QSignalBlocker b(FrameMagCalzEdit1_1->CheckOpMassiva);
            FrameMagCalzEdit1_1->CheckOpMassiva->setChecked(!FrameMagCalzEdit1_1->CheckOpMassiva->isChecked());
        }
        plat::runGuarded([this] { InvertiOpMassiva(); }, this);
    });
    connect(f1->ButtonResetOpMassiva, &QToolButton::clicked, this, [this] { plat::runGuarded([this] { ResetOpMassiva(); }, this); });
    connect(f1->Immagini1, &QAction::triggered, this, [this] { plat::runGuarded([this] { ImmaginiClick(); }, this); });
    connect(f1->Rendinonattivo1, &QAction::triggered, this, [this] { plat::runGuarded([this] { RendiNonAttivoClick(); }, this); });
    ComandiScrittura({f1->ButtonNuovo, f1->ButtonEdit, f1->ButtonElimina, static_cast<QWidget*>(f1->CheckOpMassiva),
                      static_cast<QWidget*>(f1->ButtonResetOpMassiva)});
    ComandiScrittura({f1->Rendinonattivo1});
    if (Diritti().SolaLettura()) DisabilitaEditazione();
    // The search page keeps the grid in its own place below the criteria.
    connect(TabSet, &QTabBar::currentChanged, this, [this] { Griglia->setFocus(); });
}

// Only the CODICE cell can be coloured; an invalid QColor means no colour of its own. Columns are
// looked up by field name, since their position in the grid is not fixed.
QColor TMagCalzForm::ColoreCella(const QModelIndex& i) const
{
    if (!QueryLista.active() || QueryLista.isEmpty()) return QColor();
    if (i.column() != Griglia->ColonnaDiCampo(QStringLiteral("CODICE"))) return QColor();
    const int ct = Griglia->ColonnaDiCampo(QStringLiteral("TIPOARTICOLO"));
    const int cd = Griglia->ColonnaDiCampo(QStringLiteral("DISTINTA"));
    // The values are taken from the row being painted, not from QueryLista, whose fields stand on
    // the current row. A column missing from the grid reads as an empty type or a count of 0.
    const QString tipo = ct >= 0 ? i.sibling(i.row(), ct).data(Qt::EditRole).toString() : QString();
    const qint64 distinta = cd >= 0 ? i.sibling(i.row(), cd).data(Qt::EditRole).toLongLong() : 0;
    // Only components and finished products are made here (a kit is shown
    // as a finished product).
    if (distinta <= 0 && tipo != QStringLiteral("C") && tipo != QStringLiteral("F") && tipo != QStringLiteral("K"))
        return QColor();
    const std::optional<QColor> c = ColoreCodiceMag(tipo, distinta);
    return c ? *c : QColor();
}

void TMagCalzForm::PreparaIstruzioneLista()
{
    // One row per code, or one per combination of listed values its sizes
    // differ in. The notes, written into every size alike, are read by the
    // pages for the current code: a text field cannot be compared, and the
    // statement stays one plain SELECT DISTINCT that the grid's own searches
    // can extend.
    QStringList c = {QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE1"), QStringLiteral("DESCRIZIONE2"),
                     QStringLiteral("CODIVA"), QStringLiteral("STATUS")};
    // Classifications 1 to 6 belong to ANAMAG; 7 to 16 are in ANAMAG2 and are added further down,
    // when the second page is enabled.
    for (int n = 1; n <= 6; ++n) c << QStringLiteral("CLASSIFICAZIONE%1").arg(n);
    c << QStringLiteral("FORNITORE");
    // Each price column also takes part in the DISTINCT: if four sizes cost 10 and a fifth costs
    // 12, the code gets two rows. A setting other than 0 or 1 adds none of these columns.
    if (AspettoPrezzi == 0)
        c << QStringLiteral("PREZZOLISTINOFORNITORE") << QStringLiteral("SCONTO1") << QStringLiteral("SCONTO2")
          << QStringLiteral("SCONTO3");
    else if (AspettoPrezzi == 1)
        c << QStringLiteral("PREZZOACQUISTONETTO") << QStringLiteral("PERCRICARICOVENDITA");
    c << QStringLiteral("TIPOARTICOLO");
    QStringList colonne;
    for (const QString& n : c) colonne << QStringLiteral("ANAMAG.") + n;
    // Counts the DISTINT rows of this code and size, a null extension being matched as '0'. As the
    // count is per size, a code with 2 rows for one size and 0 for another is listed twice.
    colonne << QStringLiteral("(SELECT COUNT(*) FROM DISTINT D WHERE D.CODICEARTICOLO = ANAMAG.CODICE AND "
                              "D.ESTENSIONECODICE = COALESCE(ANAMAG.ESTENSIONE, '0')) AS DISTINTA");
    if (AbilitaPagina2) {
        for (int n = 7; n <= 16; ++n) colonne << QStringLiteral("ANAMAG2.CLASSIFICAZIONE%1").arg(n);
        for (int n = 7; n <= 16; ++n) colonne << QStringLiteral("ANAMAG2.INFO%1").arg(n);
    }
    // OPMASSIVA must be listed because InvertiOpMassiva reads it from the current row; sizes with
    // different flags therefore show as separate rows.
    colonne << QStringLiteral("ANAMAG.PREZZOVENDITA") << QStringLiteral("ANAMAG.OPMASSIVA");
    // The left join keeps articles that have no second page. The fixed condition on CODICE gives
    // the statement a WHERE that the search criteria can follow.
    QString sql = QStringLiteral("SELECT DISTINCT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral("\nFROM ANAMAG") +
                  (AbilitaPagina2 ? QStringLiteral(" LEFT JOIN ANAMAG2 ON ANAMAG2.ID = ANAMAG.ID") : QString()) +
                  QStringLiteral("\nWHERE ANAMAG.CODICE IS NOT NULL");
    // The criteria are gathered apart so that the qualification below touches them alone:
    // UPPER(CODICE) becomes UPPER(ANAMAG.CODICE), while the column list, already qualified, is not
    // rewritten. Their values travel separately as parameters.
    QString selezione;
    ParametriSql parametri;
    AggiungiSelezione(selezione, parametri);
    // The criteria name the columns bare; ANAMAG2 has a CODICE too.
    for (const char* n : {"CODICE", "DESCRIZIONE1", "FORNITORE"})
        selezione.replace(QStringLiteral("UPPER(%1)").arg(QLatin1String(n)), QStringLiteral("UPPER(ANAMAG.%1)").arg(QLatin1String(n)));
    sql += selezione;
    ImpostaIstruzione(QueryLista, sql, parametri);
    Griglia->SQLIniziale = sql.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

void TMagCalzForm::SettaPerEditazione()
{
    // The code is kept for Memorizza, which stores by it when the edit ends.
    CodiceCorrente = Codice;
    TTabXForm* ctx = Contesto();
    // With the base sale discounts the sale price follows the price list:
    // the edit goes on without holding the sizes.
    if (ctx->ValoreTabX(QStringLiteral("AbilitaScoBasePrVendita"), false) == QStringLiteral("1") &&
        !ctx->ValoreTabX(QStringLiteral("IDFasciaScoBase"), false).isEmpty())
        Transazione2.restart();
    FrameMagCalzEdit2_1->SettaPerEditazione(QueryLista);
}

// Both arguments are ignored: the second frame stores by the code that SettaPerEditazione kept, so
// that method must have run first.
bool TMagCalzForm::Memorizza(const QString&, int) { return FrameMagCalzEdit2_1->Memorizza(CodiceCorrente); }

void TMagCalzForm::RiapriSuCodice(const QString& codice)
{
    // An empty code is passed as a null value, which leaves only the row number to go by. That
    // number is read before the list is reopened.
    RiapriLista(codice.isEmpty() ? QVariant() : QVariant(codice), QueryLista.recNo());
}

// The counter shows table rows, not articles: one selected code with five sizes adds 5.
void TMagCalzForm::AggiornaContatoreOpMassiva()
{
    TTabXForm* ctx = Contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    // A short transaction of its own, read committed with record versions, sees what others have
    // committed and reads the last committed version of a row someone is changing instead of
    // stopping on it.
    tr.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version")};
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    st.setSql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE OPMASSIVA = '1'"));
    st.execQuery();
    FrameMagCalzEdit1_1->LabelRecordSel->setText(FormattaNumeroFormato(QStringLiteral("###,##0"), double(st.field(0).asInt64())));
    tr.commit();
}

void TMagCalzForm::InvertiOpMassiva()
{
    if (Modo != 0 || ListaVuota() || !ModificaConsentita()) return;
    const QString codice = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
    // The current row decides for every size. Anything but '1', null included, becomes '1'. If a
    // code shows one row with '0' and one with '1', toggling the first sets all its sizes to '1'
    // and the flag no longer splits them.
    const QString nuovo = QueryLista.fieldByName(QStringLiteral("OPMASSIVA")).asString() == QStringLiteral("1")
                              ? QStringLiteral("0")
                              : QStringLiteral("1");
    if (!scriviArticoli(Contesto(), QStringLiteral("UPDATE ANAMAG SET OPMASSIVA = :OP WHERE CODICE = :CODICE"),
                        {{QStringLiteral("OP"), nuovo}, {QStringLiteral("CODICE"), codice}},
                        QStringLiteral("Fallito settaggio Op. massiva:"), QStringLiteral("\r")))
        return;
    RiapriSuCodice(codice);
    Griglia->setFocus();
}

void TMagCalzForm::ResetOpMassiva()
{
    // An empty list does not stop this command: it acts on the whole table, whatever the search
    // criteria leave in view.
    if (Modo != 0 || !ModificaConsentita()) return;
    if (!Conferma(QStringLiteral("Effettuare il reset di Op. massiva su tutti gli articoli?"), TPredefinito::No)) return;
    // IS DISTINCT FROM also catches null flags, which a plain <> would skip, and rows already at
    // '0' are neither rewritten nor locked.
    if (!scriviArticoli(Contesto(), QStringLiteral("UPDATE ANAMAG SET OPMASSIVA = '0' WHERE OPMASSIVA IS DISTINCT FROM '0'"), {},
                        QStringLiteral("Fallito settaggio Op. massiva:"), QStringLiteral("\r")))
        return;
    // With no current row there is no code to read, so the list is reopened without one.
    RiapriSuCodice(ListaVuota() ? QString() : QueryLista.fieldByName(QStringLiteral("CODICE")).asString());
    Griglia->setFocus();
}

bool TMagCalzForm::keyPressed(QKeyEvent* e)
{
    // The modifiers must be exactly Alt, so Alt+Shift+S goes to the base class, as does Alt+S
    // during an edit. Once accepted, the key is consumed even if the command then finds nothing to
    // change.
    if (e->key() == Qt::Key_S && e->modifiers() == Qt::AltModifier && Modo == 0) {
        plat::runGuarded([this] { InvertiOpMassiva(); }, this);
        return true;
    }
    return TFinestraRegistro::keyPressed(e);
}

void TMagCalzForm::Codice1Click()
{
    const int c = Griglia->ColonnaDiCampo(QStringLiteral("CODICE"));
    if (c < 0) return;
    // The search works on the grid's current column, so CODICE is selected first; if the grid does
    // not have that column, nothing happens.
    Griglia->SelezionaColonna(c);
    Griglia->RicercaSuCampoCorrente();
}

// ---------------------------------------------------------------- new article and deletion

bool TMagCalzForm::InserimentoAvanzato()
{
    // True is returned only when there are sizes to show. A cancelled dialog, a failed insertion
    // or an empty list of sizes gives false, and the caller then leaves the list untouched.
    TTabXForm* ctx = Contesto();
    TInsCod2Form dialogo(this, SlotDataModule);
    icona(dialogo);
    dialogo.EditCodIva->setText(CodIvaDefault);
    if (dialogo.showModal() != plat::mrOk) return false;
    QStringList taglie;
    TArticoloTaglie articolo = ArticoloDelDialogo(dialogo, taglie);
    // Finished products and components only; a service is kept as a component.
    articolo.Colonne.push_back({QStringLiteral("TIPOARTICOLO"),
                                dialogo.RadioTipoArticolo->ItemIndex() == 1 ? QStringLiteral("F") : QStringLiteral("C")});
    // New sizes start active: '0' here, against the '1' that RendiNonAttivoClick writes.
    articolo.Colonne.push_back({QStringLiteral("STATUS"), QStringLiteral("0")});
    // Set before the insertion because NuovoArticoloClick reopens the list on this code.
    CodiceCorrente = articolo.Codice;
    std::vector<qint64> ids;
    QString errore;
    // Every size with its second page, or nothing.
    if (!InserisciArticoloTaglie(ctx->IBDatabase1, ctx->IBTransaction1, articolo, taglie, AbilitaPagina2, ids, errore,
                                 &IstruzioniTenute(*this))) {
        Errore(TestoErrore(kErroreInserimento, errore));
        return false;
    }
    return !taglie.isEmpty();
}

void TMagCalzForm::NuovoArticoloClick()
{
    if (Modo != 0 || !ModificaConsentita()) return;
    if (!InserimentoAvanzato()) return;
    // A search still applied to the grid could leave the new article out, so it is dropped before
    // the list is reopened on it.
    Griglia->AnnullaRicerca();
    RiapriSuCodice(CodiceCorrente);
}

void TMagCalzForm::EliminaArticoloClick()
{
    if (Modo != 0 || !ModificaConsentita()) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    CodiceCorrente = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
    // The row number is taken now because the code will no longer exist afterwards: the list is
    // reopened near the same position, not on a key.
    const int riga = QueryLista.recNo();
    TTabXForm* ctx = Contesto();
    bool conListini = false;
    // The check runs on Transazione2, before the user is asked anything. A non-empty text is the
    // reason for refusing, while conListini comes back telling which confirmation to show.
    const QString impedimento = ImpedimentoEliminazioneTaglie(ctx->IBDatabase1, Transazione2, CodiceCorrente, conListini);
    if (!impedimento.isEmpty()) {
        Avviso(impedimento);
        return;
    }
    bool pulisciListini = false;
    if (conListini) {
        TConfDelMagForm conferma(this);
        icona(conferma);
        if (conferma.showModal() != plat::mrOk) return;
        // Index 1 asks for the price lists to be cleaned along with the article; with another
        // choice the flag stays false. Cancelling the dialog returns before anything is written.
        pulisciListini = conferma.RadioCancella->ItemIndex() == 1;
    } else if (!Conferma(QStringLiteral("Eliminare il record selezionato?"), TPredefinito::No)) {
        return;
    }
    QString errore;
    if (!EliminaArticoloTaglie(ctx->IBDatabase1, ctx->IBTransaction1, CodiceCorrente, AbilitaPagina2, pulisciListini, errore)) {
        Errore(errore);
        return;
    }
    RiapriLista(QVariant(), riga);
}

// ---------------------------------------------------------------- pop-up commands

void TMagCalzForm::ImmaginiClick()
{
    TTabXForm* ctx = Contesto();
    // Without a current article or a picture folder the command ends silently.
    if (ListaVuota() || ctx->GetV(QStringLiteral("PercorsoImmagini")).isEmpty()) return;
    const int modo = DM()->ImmaginiCollegateA;
    // The list carries neither CODICE2 nor CODICE3: those modes name no picture.
    if (modo == 1 || modo == 2) return;
    const QString codice = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
    QString nome;
    // In mode 9 the picture's name is drawn from the article's notes, which the list does not
    // carry; the remaining modes read it from a list column.
    if (modo == 9) nome = immagine::NomeLibero(NoteArticolo(DM(), codice));
    else nome = QueryLista.fieldByName(immagine::CampoDelModo(modo)).asString();
    TArtImmagForm finestra(SlotDataModule, nome, this);
    if (modo == 9) {
        // The notes of every size receive the tag: the first size's row is read.
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Adding 0 keeps the engine from walking the index on ID to find the minimum, leaving it
        // free to search by CODICE.
        st.setSql(QStringLiteral("SELECT MIN(ID + 0) FROM ANAMAG WHERE CODICE = :CODICE"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execQuery();
        // MIN over no rows still returns one row holding null, so testing for the end alone would
        // not be enough.
        if (!st.eof() && !st.field(0).isNull()) finestra.IDArticolo = st.field(0).asString();
        finestra.CodiceTaglie = codice;
    }
    finestra.showModal();
    // The dialog's result is not examined: in mode 9 the list is reopened even after a cancel, and
    // the picture is reloaded in either case.
    if (modo == 9) RiapriSuCodice(codice);
    FrameMagCalzEdit1_1->CaricaImmagine();
}

void TMagCalzForm::RendiNonAttivoClick()
{
    if (Modo != 0 || !ModificaConsentita()) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un articolo"));
        return;
    }
    // This is the status of the current row. When only some sizes are inactive the code has a row
    // for each status, and the command goes on from the active one.
    if (QueryLista.fieldByName(QStringLiteral("STATUS")).asString() == QStringLiteral("1")) {
        Avviso(QStringLiteral("Attenzione: l'articolo corrente è già non attivo"));
        return;
    }
    const QString codice = QueryLista.fieldByName(QStringLiteral("CODICE")).asString();
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    tr.startIfNeeded();
    qint64 n = 0;
    {
        // The inner block destroys the statement before the question is asked and the update runs
        // on the same transaction.
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // Only sizes not yet inactive are counted, a null status being taken as active: with five
        // sizes, one of them at '1', the question says 4.
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(STATUS, '0') <> '1'"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execQuery();
        n = st.field(0).asInt64();
    }
    if (!Conferma(QStringLiteral("Rendere non attivo l'articolo in tutte le sue %1 taglie?").arg(n))) return;
    if (!scriviArticoli(ctx, QStringLiteral("UPDATE ANAMAG SET STATUS = '1' WHERE CODICE = :CODICE"),
                        {{QStringLiteral("CODICE"), codice}}, QStringLiteral("Errore interno durante il settaggio dello status"),
                        QStringLiteral("\r\n\r\n")))
        return;
    RiapriSuCodice(codice);
    Informazione(QStringLiteral("Modifica status effettuata"));
}

// The module is released before the base class closes and its pointer is set to null, so the
// destructor, which repeats this release for a window destroyed without closing, does not delete
// it twice.
void TMagCalzForm::onClose(plat::CloseAction& action)
{
    if (ModuloAzinel) {
        if (DM()->ModuloAzinel == ModuloAzinel) DM()->ModuloAzinel = nullptr;
        delete ModuloAzinel;
        ModuloAzinel = nullptr;
    }
    TFinestraRegistro::onClose(action);
}

} // namespace warf
