/*
 * Shows the stock rows held per warehouse, location, article and extension, and lets the user
 * insert or correct them. One ordered table of eight captions and columns drives both pages: the
 * list page follows the current row of the list query, while the edit page turns typed text into
 * bound values and stores them with a single statement. After a successful store the window keeps
 * the key as written in ChiaveModifica. The same window can be narrowed to one warehouse and
 * article, and then hands its current row back through an OK modal result.
 */
#include "warehouse/windows/UbicazioniGiacenzeForm.h"

#include <QGridLayout>
#include <cmath>

#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/RigaLista.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

const QString kTabella = QStringLiteral("UBICAZIONIGIACENZE");
const QString kEstensione = QStringLiteral("ESTENSIONECODICE");
const QChar kApiceTipografico(0x00B4);

QString virgolette(const QString& etichetta) { return QStringLiteral("\"") + etichetta + QStringLiteral("\""); }

// A DECIMAL(15,2) holds 13 whole digits.
constexpr double kLimiteQuantita = 1e13;

// The row's value as the fields show it: dates as "dd/mm/yyyy", numbers
// with the decimal comma.
QString testoCampo(plat::Dataset& ds, const QString& colonna)
{
    // The format is picked from the start of the column name: DATAULTIMOCARICO is shown as a date,
    // QUANTITAPRESENTE as a number, MAGAZZINO as plain text. NULL gives an empty field whatever
    // the type. Both callers wrap this call in a try block, so an exception here leaves the field
    // blank.
    plat::Field& f = ds.fieldByName(colonna);
    if (f.isNull()) return QString();
    if (colonna.startsWith(QLatin1String("DATA"))) return plat::dateToStr(f.asDate());
    if (colonna.startsWith(QLatin1String("QUANTITA"))) return plat::floatToStr(f.asFloat());
    return f.asString();
}

void disponi(QGridLayout* l, QWidget* parent, std::array<QLineEdit*, 8>& edit, bool conEtichettePulsante)
{
    const auto& campi = CampiUbicazioneGiacenza();
    for (int i = 0; i < 8; ++i) {
        edit[size_t(i)] = new QLineEdit(parent);
        edit[size_t(i)]->setObjectName(QStringLiteral("Edit") + campi[size_t(i)].Colonna);
        // The casts give both arms of the conditional the same type, which the language needs
        // here.
        QWidget* etichetta = conEtichettePulsante
                                 ? static_cast<QWidget*>(EtichettaPulsante(campi[size_t(i)].Etichetta, edit[size_t(i)], parent))
                                 : static_cast<QWidget*>(new QLabel(campi[size_t(i)].Etichetta, parent));
        // Two columns of four: the key on the left, the stock on the right.
        const int riga = i % 4, colonna = (i / 4) * 2;
        // Field 5 (Qta. Impegnata) gets row 5 % 4 = 1 and column (5 / 4) * 2 = 2, so its caption
        // sits in grid column 2 and its edit in column 3.
        l->addWidget(etichetta, riga, colonna);
        l->addWidget(edit[size_t(i)], riga, colonna + 1);
    }
    // Spare width goes to the two edit columns and spare height to row 4, below the fields, which
    // keeps the four field rows together at the top.
    l->setColumnStretch(1, 1);
    l->setColumnStretch(3, 1);
    l->setRowStretch(4, 1);
}
} // namespace

// The order is a contract, because other code works by index: 0 to 3 are the key, 4 and 5 the
// quantities, 6 and 7 the dates. Moving an entry would change how its text is checked, whether it
// is locked while editing and which columns form the window's key. The array is built on the first
// call and lives until the program ends, so the returned reference stays valid.
const std::array<TCampoUbicazione, 8>& CampiUbicazioneGiacenza()
{
    static const std::array<TCampoUbicazione, 8> c{{
        {QStringLiteral("Magazzino"), QStringLiteral("MAGAZZINO")},
        {QStringLiteral("Ubicazione"), QStringLiteral("CODICEUBICAZIONE")},
        {QStringLiteral("Codice Articolo"), QStringLiteral("CODICEARTICOLO")},
        {QStringLiteral("Est. Codice Art."), QStringLiteral("ESTENSIONECODICE")},
        {QStringLiteral("Qta. Presente"), QStringLiteral("QUANTITAPRESENTE")},
        {QStringLiteral("Qta. Impegnata"), QStringLiteral("QUANTITAIMPEGNATA")},
        {QStringLiteral("Data Ultimo Car."), QStringLiteral("DATAULTIMOCARICO")},
        {QStringLiteral("Data Ultimo Scar."), QStringLiteral("DATAULTIMOSCARICO")},
    }};
    return c;
}

// ------------------------------------------------------------------ frames

TFrameUbicazioniGiacenzeEdit1::TFrameUbicazioniGiacenzeEdit1(QWidget* parent) : TFrameRegistroEdit1(parent, true)
{
    setObjectName(QStringLiteral("TFrameUbicazioniGiacenzeEdit1"));
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    disponi(LayoutCampi, AreaCampi, Edit, false);
    for (QLineEdit* e : Edit) e->setReadOnly(true);
    ButtonAggiorna->setToolTip(QStringLiteral("Aggiorna"));
    ButtonRitorna = new QPushButton(QStringLiteral("Ritorna &Z"), AreaCampi);
    ButtonRitorna->setObjectName(QStringLiteral("ButtonRitorna"));
    // Stays hidden in the ordinary register; ConsultazioneConRitorna shows it.
    ButtonRitorna->hide();
    LayoutCampi->addWidget(ButtonRitorna, 4, 3, Qt::AlignRight | Qt::AlignBottom);
}

void TFrameUbicazioniGiacenzeEdit1::Inizializza(plat::Dataset* lista)
{
    // Must be set before SeguiLista, which calls mostra at once: with a null list that first call
    // would leave every field empty.
    lista_ = lista;
    SeguiLista(this, lista, [this] { mostra(); });
}

void TFrameUbicazioniGiacenzeEdit1::AbilitaControlli(bool on)
{
    TFrameRegistroEdit1::AbilitaControlli(on);
    ButtonRitorna->setEnabled(on);
}

void TFrameUbicazioniGiacenzeEdit1::mostra()
{
    const auto& campi = CampiUbicazioneGiacenza();
    for (size_t i = 0; i < 8; ++i) Edit[i]->setText(TestoRigaCorrente(lista_, campi[i].Colonna, testoCampo));
}

TFrameUbicazioniGiacenzeEdit2::TFrameUbicazioniGiacenzeEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("TFrameUbicazioniGiacenzeEdit2"));
    disponi(LayoutCampi, AreaCampi, Edit, true);
    // Tab runs down the key, then down the stock.
    for (size_t i = 0; i + 1 < 8; ++i) setTabOrder(Edit[i], Edit[i + 1]);
    setTabOrder(Edit[7], ButtonMemorizza);
    setTabOrder(ButtonMemorizza, ButtonAnnulla);
}

void TFrameUbicazioniGiacenzeEdit2::SettaPerInserimento()
{
    for (size_t i = 0; i < 8; ++i) {
        Edit[i]->clear();
        Edit[i]->setReadOnly(false);
        // A previous edit may have left the key fields read only and in the window colour, so both
        // are undone here.
        Edit[i]->setPalette(QPalette());
    }
    Edit[0]->setFocus();
}

void TFrameUbicazioniGiacenzeEdit2::SettaPerEditazione(plat::Dataset& lista)
{
    const auto& campi = CampiUbicazioneGiacenza();
    for (size_t i = 0; i < 8; ++i) {
        QString t;
        // Each field has its own try, so a column that cannot be read leaves only its own edit
        // blank and the loop goes on.
        try {
            t = lista.active() && !lista.isEmpty() ? testoCampo(lista, campi[i].Colonna) : QString();
        } catch (const std::exception&) {
        }
        Edit[i]->setText(t);
        // The key of a stored row stays as it is: read only, in the
        // desktop colour.
        const bool chiave = i < 4;
        Edit[i]->setReadOnly(chiave);
        // Starting from a fresh palette also gives the editable fields back their normal colour.
        QPalette p;
        if (chiave) p.setColor(QPalette::Base, p.color(QPalette::Window));
        Edit[i]->setPalette(p);
    }
    // The first quantity is the first field the user can change, as the four before it are locked.
    Edit[4]->setFocus();
    Edit[4]->selectAll();
}

// Works in two stages: each value is checked and collected in `valori`, and only then is the
// database touched. The first refusal ends the call with the focus on the field at fault. `chiave`
// is assigned only after the commit, so the caller's list is unchanged on failure.
bool TFrameUbicazioniGiacenzeEdit2::Memorizza(QVariantList& chiave)
{
    const auto& campi = CampiUbicazioneGiacenza();
    auto rifiuta = [&](size_t i, const QString& testo) {
        avviso(testo);
        Edit[i]->setFocus();
        return false;
    };

    // The key: a whole warehouse number and a location.
    const QString magazzino = EditMagazzino()->text().trimmed();
    if (magazzino.isEmpty())
        return rifiuta(0, QStringLiteral("Specificare un valore valido per ") + virgolette(campi[0].Etichetta));
    bool intero = false;
    // Text such as "12a" or "12,5", or a number too large for an int, clears `intero` and is
    // refused.
    const int codiceMagazzino = magazzino.toInt(&intero);
    if (!intero) return rifiuta(0, TestoValoreNonValido(campi[0].Etichetta));
    if (EditUbicazione()->text().trimmed().isEmpty())
        return rifiuta(1, QStringLiteral("Specificare un valore valido per ") + virgolette(campi[1].Etichetta));

    // The key values go in first and in column order; the end of the method reads entries 0 to 3
    // back as the stored key.
    ParametriSql valori{{campi[0].Colonna, codiceMagazzino}};
    // A quote typed in a text is stored as the acute accent; an article
    // without extension has the empty text.
    for (size_t i = 1; i < 4; ++i) {
        const QString t = SostituisciApici(Edit[i]->text(), QString(kApiceTipografico));
        // Without column definitions the check is skipped and the text goes to the statement as it
        // is. An empty answer from Controlla means the text is accepted.
        if (Colonne) {
            const QString a = Colonne->Controlla(campi[i].Colonna, t);
            if (!a.isEmpty()) return rifiuta(i, a);
        }
        valori.push_back({campi[i].Colonna, t});
    }
    // Quantities: decimal comma (or point), rounded to 2 decimals; empty is 0.
    for (size_t i = 4; i < 6; ++i) {
        // Typed "1234,5" becomes 1234.5 and is bound as "1234.50", since QString::number writes a
        // point whatever the locale.
        const QString t = Edit[i]->text().trimmed();
        double v = 0;
        if (!t.isEmpty() && !plat::strToFloat(t, v)) return rifiuta(i, TestoValoreNonValido(campi[i].Etichetta));
        // Rounding comes before the limit test, so a value just under the limit that rounds up to
        // 10000000000000.00 is refused too. The test uses the absolute value, so it bounds
        // negative quantities as well, and isfinite catches NaN, which would pass the comparison.
        v = Arrotonda(2, v);
        if (!std::isfinite(v) || std::fabs(v) >= kLimiteQuantita)
            return rifiuta(i, QStringLiteral("Specificare per %1 un numero di al massimo 13 cifre intere")
                                  .arg(virgolette(campi[i].Etichetta)));
        // Bound as the decimal text: the engine stores it exactly.
        valori.push_back({campi[i].Colonna, QString::number(v, 'f', 2)});
    }
    // Dates as typed, NULL when empty.
    for (size_t i = 6; i < 8; ++i) {
        const QString t = Edit[i]->text().trimmed();
        QDate d;
        if (!t.isEmpty() && !plat::strToDate(t, d))
            return rifiuta(i, QStringLiteral("Attenzione: specificare una data valida per ") + virgolette(campi[i].Etichetta));
        valori.push_back({campi[i].Colonna, t.isEmpty() ? QVariant() : QVariant(d)});
    }

    // The values passed: the edit lock is released so that the write on
    // the main transaction does not meet it.
    if (TransazioneBlocco) {
        // An exception from the restart is swallowed and the store is still attempted.
        try { TransazioneBlocco->restart(); } catch (const std::exception&) {}
    }
    // MATCHING names the four key columns: a row with that key has its quantities and dates
    // overwritten, otherwise a new row is inserted. The parameters carry the column names, the
    // same names under which `valori` holds its values.
    const QString sql = QStringLiteral(
        "UPDATE OR INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
        "QUANTITAPRESENTE, QUANTITAIMPEGNATA, DATAULTIMOCARICO, DATAULTIMOSCARICO) "
        "VALUES (:MAGAZZINO, :CODICEUBICAZIONE, :CODICEARTICOLO, :ESTENSIONECODICE, "
        ":QUANTITAPRESENTE, :QUANTITAIMPEGNATA, :DATAULTIMOCARICO, :DATAULTIMOSCARICO) "
        "MATCHING (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE)");
    plat::Transaction& tr = Contesto->IBTransaction1;
    try {
        tr.startIfNeeded();
        plat::Statement st(&Contesto->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, valori);
        st.execute();
        // Commits the row but keeps the transaction context open for further work on it.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // The rollback has its own try, so that if it fails too, the original error is still
        // logged and shown.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        SalvaErroreSql(sql, valori);
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile memorizzare le modifiche"),
                           QString::fromUtf8(e.what())));
        return false;
    }
    // Taken from the bound values, not from the edits, so a quote already replaced by the accent
    // matches what the table holds.
    chiave = QVariantList{valori[0].second, valori[1].second, valori[2].second, valori[3].second};
    return true;
}

// ------------------------------------------------------------------ window

TUbicazioniGiacenzeForm::TUbicazioniGiacenzeForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraRegistro(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TUbicazioniGiacenzeForm"));
    TTabXForm* ctx = Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Ubicazioni Giacenze di Magazzino"));
    Tabella = kTabella;
    const auto& campi = CampiUbicazioneGiacenza();
    CampoChiave = campi[0].Colonna;
    CampiChiave = QStringList{campi[0].Colonna, campi[1].Colonna, campi[2].Colonna, campi[3].Colonna};
    ChiaveVuotoComeNull = QStringList{kEstensione};
    // Goes with ChiediNuovoCodice, which accepts without asking for a code: the key is typed on
    // the edit page along with the other fields.
    InserisciChiavePrima = false;
    TestoInUso = QStringLiteral("Attenzione: la giacenza di ubicazione corrente è in uso da un'altro utente");
    for (const TCampoUbicazione& c : campi) Colonne.SettaEtichetta(c.Colonna, c.Etichetta);
    CodiceProgetto = DM()->CodiceProgetto;
    // The window's position and the grid's layout are both kept under 48.
    CodiceSituazione = DM()->SitGridUbicazioniGiacenze;
    SituazioneGriglia = DM()->SitGridUbicazioniGiacenze;

    FrameUbicazioniGiacenzeEdit1 = new TFrameUbicazioniGiacenzeEdit1(this);
    FrameUbicazioniGiacenzeEdit2 = new TFrameUbicazioniGiacenzeEdit2(this);
    Frame1 = FrameUbicazioniGiacenzeEdit1;
    Frame2 = FrameUbicazioniGiacenzeEdit2;
    FrameUbicazioniGiacenzeEdit1->Inizializza(&QueryLista);
    FrameUbicazioniGiacenzeEdit2->Inizializza(ctx);
    connect(FrameUbicazioniGiacenzeEdit1->ButtonRitorna, &QPushButton::clicked, this, [this] { RitornaClick(); });
    // Runs last, when the table, key, captions, both frames and their list and context are already
    // in place.
    InizializzaRegistro();
    resize(820, 560);
}

// The cast is unchecked: the window must be opened with a TDataModuleWarf in its slot.
TDataModuleWarf* TUbicazioniGiacenzeForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Code and mode are ignored because one statement serves both new and changed rows. ChiaveModifica
// changes only on success, so a refused store keeps the previous key.
bool TUbicazioniGiacenzeForm::Memorizza(const QString&, int)
{
    QVariantList chiave;
    if (!FrameUbicazioniGiacenzeEdit2->Memorizza(chiave)) return false;
    ChiaveModifica = chiave;
    return true;
}

void TUbicazioniGiacenzeForm::ConsultazioneConRitorna(int magazzino, const QString& articolo, const QString& estensione)
{
    consultazione_ = true;
    FrameUbicazioniGiacenzeEdit1->ButtonRitorna->show();
    // COALESCE turns a stored NULL into the empty text: an empty `estensione` finds rows with NULL
    // or '', while "A" finds only rows with "A".
    SqlLista = QStringLiteral("SELECT * FROM UBICAZIONIGIACENZE WHERE MAGAZZINO = :FILTROMAGAZZINO "
                              "AND CODICEARTICOLO = :FILTROARTICOLO AND COALESCE(ESTENSIONECODICE, '') = :FILTROESTENSIONE");
    // The query is closed before its parameters change, then reopened with an empty key, so no
    // particular row is asked for.
    QueryLista.close();
    QueryLista.setParam(QStringLiteral("FILTROMAGAZZINO"), magazzino);
    QueryLista.setParam(QStringLiteral("FILTROARTICOLO"), articolo);
    QueryLista.setParam(QStringLiteral("FILTROESTENSIONE"), estensione);
    RiapriLista(QVariantList());
}

void TUbicazioniGiacenzeForm::RitornaClick()
{
    // Does nothing unless the register is in mode 0.
    if (Modo != 0) return;
    // A location must be chosen: an empty list has none to hand back.
    if (ListaVuota()) {
        avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    // The result is set before closing, so OK is already in place when the window goes away; close
    // is called only if the window is still visible.
    setModalResult(plat::mrOk);
    if (isVisible()) close();
}

} // namespace warf
