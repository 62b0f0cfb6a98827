/*
 * Reads descriptions for typed codes, keeps the choice lists of the pages and adjusts their
 * widgets. Text and whole-number look-ups both end in primoValore, which counts them and reads one
 * value, while the timer functions decide when a page gets to ask. TListaScelta keeps combo
 * entries, Testi and Valori in step by index, so Riempi or RiempiElenco has to run before
 * Seleziona and Valore. The fiscal regime functions all rest on the order and the spelling of one
 * fixed list.
 */
#include "parties/pages/SostegniPagine.h"

#include <QComboBox>
#include <QGridLayout>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/entry/Apertura.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/Registro.h"
#include "framework/ui/register/VoceFuoriLista.h"
#include "framework/ui/script/FormaXFScript.h"
#include "framework/util/CodiceIntero.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
// Shared by the whole process and never reset, so a reader compares two readings instead of
// expecting a given number.
int contatore = 0;

QString primoValore(plat::Database& db, const QString& sql, const QVariant& codice)
{
    // Raised before the query runs, so a look-up that fails or finds no row counts too.
    ++contatore;
    TransazioneLettura tr(&db);
    // Declared after the transaction it runs in, so it is destroyed first, also when execQuery
    // throws.
    plat::Statement s(&db, tr.get());
    s.setSql(sql);
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    const QString r = s.eof() ? QString() : s.field(0).asString();
    s.close();
    return r;
}

} // namespace

QString LeggiDescrizione(plat::Database& db, const QString& sql, const QString& codice)
{
    if (codice.isEmpty()) return QString();
    return primoValore(db, sql, codice);
}

QString LeggiDescrizioneCodiceIntero(plat::Database& db, const QString& sql, const QString& codice)
{
    // The text "01" is bound as the number 1; "RD" gives no number and returns without touching
    // the counter.
    const std::optional<int> n = CodiceIntero(codice);
    return n ? primoValore(db, sql, *n) : QString();
}

int ContatoreDecodifiche() { return contatore; }

void CollegaDecodifica(QTimer& timer, int ms, QObject* contesto, const std::function<void()>& mostra)
{
    timer.setSingleShot(true);
    timer.setInterval(ms);
    // The connection ends with contesto, so mostra does not run after the page it writes to is
    // gone. A second call on the same timer adds a second connection, and both would then run.
    QObject::connect(&timer, &QTimer::timeout, contesto, [&timer, mostra] {
        timer.stop();
        mostra();
    });
}

// Starting a running timer begins its interval again, so a burst of changes ends in one look-up
// after the last of them.
void RiavviaDecodifica(QTimer& timer) { timer.start(); }

// The two columns change roles with testo. Without it the first is shown and the second kept; with
// it the first is the kept value and testo builds the shown text from both.
void TListaScelta::Riempi(QComboBox* combo, plat::Database& db, const QString& sql, bool conVuota,
                          const std::function<QString(const QString&, const QString&)>& testo)
{
    if (combo) combo->clear();
    Valori.clear();
    Testi.clear();
    testo_ = testo;
    // The extra entry went with the cleared lists; an old index here would make the next Seleziona
    // remove a regular entry.
    fuoriLista_ = -1;
    if (conVuota) {
        if (combo) combo->addItem(QString());
        Valori << QString();
        Testi << QString();
    }
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    s.setSql(sql);
    s.execQuery();
    while (!s.eof()) {
        // The statement selects the shown text first and the kept value second.
        const QString a = s.field(0).asString(), b = s.field(1).asString();
        Testi << (testo ? testo(a, b) : a);
        if (combo) combo->addItem(Testi.last());
        Valori << (testo ? a : b);
        s.next();
    }
    s.close();
}

void TListaScelta::RiempiElenco(QComboBox* combo, const QStringList& valori, const QStringList& testi)
{
    if (combo) combo->clear();
    Valori = valori;
    Testi = testi.isEmpty() ? valori : testi;
    testo_ = {};
    fuoriLista_ = -1;
    if (combo) combo->addItems(Testi);
}

// Needs a combo, unlike the filling methods, and one whose entries match Valori index for index.
void TListaScelta::Seleziona(QComboBox* combo, const QString& valore)
{
    if (fuoriLista_ >= 0 && fuoriLista_ < combo->count()) {
        // The entry of a value shown before goes with it.
        combo->removeItem(fuoriLista_);
        Valori.removeAt(fuoriLista_);
        Testi.removeAt(fuoriLista_);
    }
    fuoriLista_ = -1;
    if (valore.isEmpty()) {
        // value(0) is empty for an empty list as well, hence the second test. Index 0 is chosen
        // only when the list really starts with an empty entry; otherwise nothing is selected.
        combo->setCurrentIndex(Valori.value(0).isEmpty() && !Valori.isEmpty() ? 0 : -1);
        return;
    }
    const int i = int(Valori.indexOf(valore));
    if (i >= 0) {
        combo->setCurrentIndex(i);
        return;
    }
    // A stored value the list lacks stays the record's value: saving the
    // page untouched stores it again.
    const QString t = testo_ ? testo_(valore, TestoValoreFuoriLista()) : VoceValoreFuoriLista(valore);
    Valori << valore;
    Testi << t;
    // The index is kept so that the next call can take the entry out of the combo and both lists
    // together.
    fuoriLista_ = AggiungiVoceFuoriLista(combo, t);
}

QString TListaScelta::Valore(const QComboBox* combo) const
{
    const int i = combo->currentIndex();
    // The empty entry counts as no selection, whatever its index.
    if (i < 0 || combo->currentText().isEmpty()) return QString();
    return Valori.value(i);
}

QString TListaScelta::TestoDi(const QString& valore) const
{
    // An empty value gives an empty text without a search, even when the list has an empty entry.
    const int i = valore.isEmpty() ? -1 : int(Valori.indexOf(valore));
    return i < 0 ? QString() : Testi.value(i);
}

QString TListaScelta::TestoVisto(const QString& valore) const
{
    if (valore.isEmpty()) return QString();
    const int i = int(Valori.indexOf(valore));
    if (i >= 0) return Testi.value(i);
    return testo_ ? testo_(valore, TestoValoreFuoriLista()) : VoceValoreFuoriLista(valore);
}

QString VoceAllineata(const QString& descrizione, const QString& descrizione1)
{
    // The last argument cuts longer texts: "NORD" gets six blanks before " - ", and a text of 12
    // characters loses its last two, so the second column stays aligned.
    return descrizione.leftJustified(10, QLatin1Char(' '), true) + QStringLiteral(" - ") + descrizione1;
}

void LeggiCoppie(plat::Database& db, const QString& sql, QStringList& primi, QStringList& secondi)
{
    primi.clear();
    secondi.clear();
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    s.setSql(sql);
    s.execQuery();
    while (!s.eof()) {
        primi << s.field(0).asString();
        secondi << s.field(1).asString();
        s.next();
    }
    s.close();
}

std::unique_ptr<TFormaXFScript> ApplicaScriptPagina(QWidget* pagina, const QString& cartellaProgramma, const QString& nome)
{
    // The caller gets the script object even after a failure, with the changes made before the
    // error still in place.
    auto script = std::make_unique<TFormaXFScript>(
        pagina, plat::findPathNoCase(cartellaProgramma + QStringLiteral("Script/") + nome));
    try {
        script->Applica();
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'applicazione dello script FormaXF:\r") +
                             QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
    }
    return script;
}

bool ModificaConsentitaPagina(QWidget* pagina)
{
    auto* finestra = qobject_cast<TFinestraModulo*>(pagina->window());
    return !finestra || finestra->ModificaConsentita();
}

void ColoreSolaLettura(QWidget* w)
{
    QPalette p = w->palette();
    // The window colour is copied once, at the time of the call.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    w->setPalette(p);
}

plat::DBEdit* CampoSolaLettura(QWidget* parent, plat::DataSource* sorgente, const QString& colonna)
{
    auto* e = new plat::DBEdit(parent);
    e->setDataSource(sorgente);
    e->setDataField(colonna);
    e->setReadOnly(true);
    e->setObjectName(QStringLiteral("DB") + colonna);
    ColoreSolaLettura(e);
    return e;
}

QPushButton* DidascaliaPiatta(const QString& testo, QWidget* parent)
{
    auto* b = new QPushButton(testo, parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void NascondiConDidascalia(QWidget* controllo)
{
    controllo->hide();
    auto* g = controllo->parentWidget() ? qobject_cast<QGridLayout*>(controllo->parentWidget()->layout()) : nullptr;
    if (!g) return;
    const int i = g->indexOf(controllo);
    // A control that sits in a nested layout is not found in the grid; it is hidden alone.
    if (i < 0) return;
    int riga = 0, col = 0, righe = 0, colonne = 0;
    g->getItemPosition(i, &riga, &col, &righe, &colonne);
    // The first column has no cell on its left.
    if (col == 0) return;
    if (QLayoutItem* a = g->itemAtPosition(riga, col - 1))
        if (QWidget* w = a->widget()) w->hide();
}

const QStringList& VociRegimeFiscale()
{
    // The position is the entry number and the first four characters are the code. As RF03 is
    // missing, RF04 is entry 3; inserting a line shifts the numbers after it.
    static const QStringList voci = {
        QString(),
        QStringLiteral("RF01 Ordinario"),
        QStringLiteral("RF02 Contribuenti minimi"),
        QStringLiteral("RF04 Agricoltura e attività connesse e pesca"),
        QStringLiteral("RF05 Vendita sali e tabacchi"),
        QStringLiteral("RF06 Commercio dei fiammiferi"),
        QStringLiteral("RF07 Editoria"),
        QStringLiteral("RF08 Gestione di servizi di telefonia pubblica"),
        QStringLiteral("RF09 Rivendita di doc. di trasp. pubblico e di sosta"),
        QStringLiteral("RF10 Intrattenimenti, giochi e altre attività"),
        QStringLiteral("RF11 Agenzie di viaggi e turismo "),
        QStringLiteral("RF12 Agriturismo "),
        QStringLiteral("RF13 Vendite a domicilio"),
        QStringLiteral("RF14 Rivendita di beni usati, di oggetti d'arte, ec.."),
        QStringLiteral("RF15 Agenzie di vendite all'asta di oggetti d'arte"),
        QStringLiteral("RF16 IVA per cassa P.A."),
        QStringLiteral("RF17 IVA per cassa"),
        QStringLiteral("RF18 Altro"),
        QStringLiteral("RF19 Forfettario"),
    };
    return voci;
}

QString CodiceRegimeFiscale(int voce)
{
    // Entry 3 gives "RF04"; 0, a negative number or 19 gives an empty code.
    if (voce <= 0 || voce >= VociRegimeFiscale().size()) return QString();
    return VociRegimeFiscale().at(voce).left(4);
}

int VoceRegimeFiscale(const QString& codice)
{
    // Without the length test a longer text such as "RF11 Agenzie" would match the start of its
    // caption.
    if (codice.size() != 4) return 0;
    for (int i = 1; i < VociRegimeFiscale().size(); ++i)
        if (VociRegimeFiscale().at(i).startsWith(codice + QLatin1Char(' '))) return i;
    return 0;
}

QString DescrizioneRegimeFiscale(const QString& codice)
{
    const int i = VoceRegimeFiscale(codice);
    return i ? VociRegimeFiscale().at(i).trimmed() : QString();
}

void ImpostaInput(QWidget* input, const QString& testo)
{
    // setText raises textChanged but not textEdited, so handlers of the latter do not run. A
    // widget of another kind is left as it is.
    if (auto* e = qobject_cast<QLineEdit*>(input)) e->setText(testo);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(input)) m->setPlainText(testo);
    else if (auto* c = qobject_cast<QComboBox*>(input)) c->setCurrentIndex(c->findText(testo));
}

} // namespace warf
