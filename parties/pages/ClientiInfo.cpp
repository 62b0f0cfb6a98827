/*
 * Shows and edits the additional data of a customer or supplier. The first frame is bound to the
 * dataset, is read-only and adds commands for balance, ledger and contacts; the second holds free
 * input boxes and hands its content back as column assignments. Both read their captions through
 * TDidascalieInfoClienti in Inizializza, which must run before Memorizza can name a field in a
 * message. Balance and ledger depend on the setting ModoContabScad: "1" uses the accounting
 * module, anything else the Paradox files and an external library.
 */
#include "parties/pages/ClientiInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

#include "framework/context/TabXForm.h"
#include "framework/entry/ModuloContabile.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/files/Files.h"
#include "platform/format/Format.h"
#include "platform/paradox/TabellaParadox.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

// Gives the caption used when the company has set none: 3 gives "Info 3", 7 gives "Info  7" with
// two blanks, 12 gives "Info 12".
QString didascaliaPredefinita(int n)
{
    // The buttons of the numbered texts carry two blanks below 10.
    if (n <= 4) return QStringLiteral("Info %1").arg(n);
    return n < 10 ? QStringLiteral("Info  %1").arg(n) : QStringLiteral("Info %1").arg(n);
}

QString testoNonTrovato(const QString& conto)
{
    return QStringLiteral("Conto \"") + conto + QStringLiteral("\" non trovato nel piano dei conti");
}

// Prepares free text for a column. An empty text becomes a null value, not an empty string, and
// each apostrophe becomes an acute accent, so "Dell'Orto" is stored as "Dell´Orto".
QVariant testoQuotato(const QString& t)
{
    if (t.isEmpty()) return QVariant();
    return QString(t).replace(QLatin1Char('\''), QStringLiteral("´"));
}

// Maximum input length by Info number, so the index is the number itself: 10 characters for Info
// 9, 15 for Info 10, 20 for 11 to 13. A zero sets no limit.
const int kLunghezze[14] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 15, 20, 20, 20};
} // namespace

void TDidascalieInfoClienti::Leggi(TTabXForm* ctx, bool fornitori)
{
    const QString prefisso = fornitori ? QStringLiteral("For_Info%1") : QStringLiteral("Cli_Info%1");
    // Info has to be indexable up to 13; the entries below 3 are not touched here. A setting that
    // is empty or missing falls back to the default caption.
    for (int n = 3; n <= 13; ++n) {
        const QString p = ctx->ValoreTabX(prefisso.arg(n), false);
        Info[n] = p.isEmpty() ? didascaliaPredefinita(n) : p;
    }
    if (fornitori) {
        // The currency is on page 2 unless the company moves INFO7 here.
        Info7Visibile = ctx->ValoreTabX(QStringLiteral("ForDisabilitaAssValutaDoc"), false) == QLatin1String("1");
        return;
    }
    // Customers only, since suppliers have already returned. When both settings are filled, this
    // caption replaces even one the company chose for Info 4, so it must come after the loop.
    if (!ctx->ValoreTabX(QStringLiteral("SogliaSpeseAmm"), false).isEmpty() &&
        !ctx->ValoreTabX(QStringLiteral("CodArtSpeseAmm"), false).isEmpty())
        Info[4] = QStringLiteral("Escludi addebito spese amm.");
}

void MostraAiutoPecSdi()
{
    plat::messageDlg(QStringLiteral("L'inserimento di pec ed sdi dal 2021 è stato trasferito nella pagina1 della schermata "
                                    "gestione clienti"),
                     plat::MsgType::Information, plat::mbOK);
}

// ---------------------------------------------------------------- legacy accounting files

namespace {
// The separator has to be added before joining: "/dati/lavoro" and "PCONTI/PCONTI.DB" would
// otherwise run together as "/dati/lavoroPCONTI/PCONTI.DB".
QString fileLegacy(const QString& cartella, const QString& relativo)
{
    return plat::findPathNoCase(plat::withTrailingSeparator(cartella) + relativo);
}
} // namespace

// Two separate answers: the return value says whether the chart of accounts could be read, trovato
// whether the account is in it. A missing account is therefore true with trovato false. The
// parameter errore hides the message helper of the same name, so nothing is shown here and the
// caller reports the reason.
bool ContoLegacyEsiste(const QString& cartellaLavoro, const QString& conto, bool& trovato, QString& errore)
{
    trovato = false;
    std::vector<plat::RecordParadox> pconti;
    if (!plat::leggiTabellaParadox(fileLegacy(cartellaLavoro, QStringLiteral("PCONTI/PCONTI.DB")), pconti, errore))
        return false;
    for (const auto& r : pconti) {
        const auto it = r.find(QStringLiteral("Codice"));
        // Codes are compared as exact text, so a difference in blanks or leading zeros counts as
        // another account.
        if (it != r.end() && it->second.toString() == conto) trovato = true;
    }
    return true;
}

// Adds up the account's movements of the current year and gives the difference with its side.
// False means that a file could not be read, with the reason in errore; an unknown account returns
// true with trovato false and an empty balance. Callers must therefore test both.
bool SaldoContabileLegacy(const QString& cartellaLavoro, const QString& conto, bool& trovato, TSaldoLegacy& saldo,
                          QString& errore)
{
    // Cleared first, so that no early return leaves an older balance in the caller's variable.
    saldo = TSaldoLegacy();
    if (!ContoLegacyEsiste(cartellaLavoro, conto, trovato, errore)) return false;
    if (!trovato) return true;
    std::vector<plat::RecordParadox> testate, movimenti;
    if (!plat::leggiTabellaParadox(fileLegacy(cartellaLavoro, QStringLiteral("PNOTA/PNOTA.DB")), testate, errore) ||
        !plat::leggiTabellaParadox(fileLegacy(cartellaLavoro, QStringLiteral("PNOTA/PNOTAMOV/PNOTAMOV.DB")), movimenti,
                                   errore))
        return false;
    // The current year's registrations by their internal code.
    std::map<qint64, bool> correnti;
    for (const auto& t : testate) {
        const auto e = t.find(QStringLiteral("Esercizio"));
        const auto c = t.find(QStringLiteral("CodiceInterno"));
        // A registration without an internal code cannot be matched, and a null would otherwise be
        // converted to code 0.
        if (e == t.end() || c == t.end() || c->second.isNull()) continue;
        if (e->second.toString() == QStringLiteral("C")) correnti[c->second.toLongLong()] = true;
    }
    // A missing column reads as a null value, which then converts to an empty text or to 0 instead
    // of stopping the sum.
    auto valore = [](const plat::RecordParadox& r, const char* nome) {
        const auto it = r.find(QLatin1String(nome));
        return it == r.end() ? QVariant() : it->second;
    };
    double dare = 0, avere = 0;
    for (const auto& m : movimenti) {
        if (valore(m, "Conto").toString() != conto) continue;
        const QVariant reg = valore(m, "CodiceRegistrazione");
        if (reg.isNull() || !correnti.count(reg.toLongLong())) continue;
        // A movement with a VAT code above 0 counts with its tax amount, any other with its total.
        // With CodiceIva 22, Imposta 22 and ImportoTotale 122, 22 is added.
        const double importo = valore(m, "CodiceIva").toDouble() > 0 ? valore(m, "Imposta").toDouble()
                                                                      : valore(m, "ImportoTotale").toDouble();
        // Only "D" goes to the debit side; every other value, an empty one included, is added to
        // credit.
        if (valore(m, "DareAvere").toString() == QStringLiteral("D")) dare += importo;
        else avere += importo;
    }
    // The balance is never negative, the side tells the direction: debit 100 and credit 30 give 70
    // "Dare", debit 30 and credit 100 give 70 "Avere". Equal sums leave 0 and an empty side.
    if (dare > avere) {
        saldo.Saldo = dare - avere;
        saldo.Segno = QStringLiteral("Dare");
    } else if (avere > dare) {
        saldo.Saldo = avere - dare;
        saldo.Segno = QStringLiteral("Avere");
    }
    return true;
}

// Loads a library, calls one of its functions and unloads it again, showing its own message for
// each failure, so callers need not report anything. conZero selects the signature: with it a 0 is
// passed between user and text. It must match the function named, because the cast below cannot
// check it.
bool ChiamaLibreriaCliente(const QString& libreria, const char* funzione, int utente, const QString& testo, bool conZero)
{
    plat::SiblingLibrary lib;
    if (!lib.load(libreria)) {
        errore(QStringLiteral("Non trovato il file ") + libreria);
        return false;
    }
    void* indirizzo = lib.resolve(funzione);
    if (!indirizzo) {
        errore(QStringLiteral("Non trovata funzione \"") + QLatin1String(funzione) + QStringLiteral("\" nel file ") + libreria);
        return false;
    }
    // Kept in a variable because constData() points into it; the pointer is valid only until this
    // method returns, so the library must not hold on to it.
    const QByteArray t = testo.toUtf8();
    bool ok = true;
    try {
        if (conZero)
            reinterpret_cast<void (*)(int32_t, int32_t, const char*)>(indirizzo)(utente, 0, t.constData());
        else
            reinterpret_cast<void (*)(int32_t, const char*)>(indirizzo)(utente, t.constData());
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore nell'accesso alla DLL esterna:\r") + QString::fromUtf8(e.what()));
        ok = false;
    } catch (...) {
        errore(QStringLiteral("Errore nell'accesso alla DLL esterna:\r"));
        ok = false;
    }
    // Unloading follows even when the call raised an exception. A failure here makes the result
    // false although the function itself may have run.
    if (!lib.unload()) {
        errore(QStringLiteral("Errore interno in chiusura:\r") + lib.errorText());
        ok = false;
    }
    return ok;
}

// ---------------------------------------------------------------- consultation frame

TFrameClientiInfoEdit1::TFrameClientiInfoEdit1(QWidget* parent, TTipoAnagrafica tipo) : plat::Frame(parent), Tipo(tipo)
{
    const bool fornitori = Fornitori();
    setObjectName(fornitori ? QStringLiteral("FrameFornitoInfoEdit1") : QStringLiteral("FrameClientiInfoEdit1"));
    auto* l = new QGridLayout(this);
    // Takes its row as given and does not advance riga, unlike campo below, so a caller inside the
    // running sequence must pass riga++.
    auto check = [&](const char* colonna, int riga) {
        auto* c = new plat::DBCheckBox(this);
        c->setDataSource(&SourceClienti);
        c->setDataField(QLatin1String(colonna));
        // The unchecked state is the empty value, matching Memorizza, which stores null for a
        // cleared switch and "1" for a set one.
        c->setValueUnchecked(QString());
        c->setReadOnly(true);
        c->setObjectName(QStringLiteral("Check") + QLatin1String(colonna));
        l->addWidget(c, riga, 0, 1, 2);
        return c;
    };
    CheckInfo3 = check("INFO3", 0);
    CheckInfo4 = check("INFO4", 1);
    int riga = 2;
    // Info 5 to 13 take rows 2 to 10, so riga is 11 for the first mail field.
    for (int n = 5; n <= 13; ++n, ++riga) {
        ButtonInfo[n] = new QPushButton(didascaliaPredefinita(n), this);
        ButtonInfo[n]->setFlat(true);
        ButtonInfo[n]->setFocusPolicy(Qt::NoFocus);
        EditInfo[n] = CampoSolaLettura(this, &SourceClienti, QStringLiteral("INFO%1").arg(n));
        l->addWidget(ButtonInfo[n], riga, 0);
        l->addWidget(EditInfo[n], riga, 1);
    }
    auto campo = [&](const QString& didascalia, const char* colonna) {
        l->addWidget(DidascaliaPiatta(didascalia, this), riga, 0);
        plat::DBEdit* e = CampoSolaLettura(this, &SourceClienti, QLatin1String(colonna));
        l->addWidget(e, riga++, 1);
        return e;
    };
    EditMailFatturazione = campo(QStringLiteral("Mail Ft."), "MAILFATTURAZIONE");
    EditMailOrdini = campo(QStringLiteral("Mail Ord."), "MAILORDINI");
    CheckRegistratoSuInternet = check("REGISTRATOSUINTERNET", riga++);
    CheckRegistratoSuInternet->setText(QStringLiteral("Registrato su internet"));
    EditDataNascita = campo(QStringLiteral("Data nascita"), "PFDATANASCITA");
    EditLuogoNascita = campo(QStringLiteral("Luogo nascita"), "PFLUOGONASCITA");
    auto* pecSdi = new QLabel(QStringLiteral("PEC ft elettroniche - vedi pagina1\nSDI ft elettroniche - vedi pagina1"), this);
    // Label and help button share one row, so only the second of the two advances riga.
    l->addWidget(pecSdi, riga, 0, 1, 2);
    ButtonHelpPecSdi = new QPushButton(QStringLiteral("?"), this);
    l->addWidget(ButtonHelpPecSdi, riga++, 2);
    if (fornitori) {
        // Info 5 is a switch; the electronic-invoice addresses are here.
        // In the row of the customers' Info 5 text.
        CheckInfo5 = check("INFO5", 2);
        EditPEC = campo(QStringLiteral("PEC (Fatt. elett.)"), "PEC_PERFATTURAELETTRONICA");
        EditSDI = campo(QStringLiteral("SDI (Fatt. elett.)"), "SDI_PERFATTURAELETTRONICA");
        for (QWidget* w : std::initializer_list<QWidget*>{EditInfo[5], EditInfo[12], EditInfo[13], EditDataNascita,
                                                          EditLuogoNascita})
            NascondiConDidascalia(w);
        for (QWidget* w : std::initializer_list<QWidget*>{CheckRegistratoSuInternet, pecSdi, ButtonHelpPecSdi})
            w->hide();
    }
    // Bound but hidden: its text changes with the current record, and that clears the balance
    // label, which would otherwise show the amount of the previous customer.
    EditCodice = CampoSolaLettura(this, &SourceClienti, QStringLiteral("CODICE"));
    EditCodice->hide();

    auto* comandi = new QGridLayout;
    ButtonSaldoContabile = new QPushButton(QStringLiteral("Saldo contabile"), this);
    ButtonPartitario = new QPushButton(QStringLiteral("Partitario"), this);
    ButtonStoricoContatti = new QPushButton(QStringLiteral("Storico contatti"), this);
    LabelSaldoContabile = new QLabel(this);
    LabelSaldoContabile->setObjectName(QStringLiteral("LabelSaldoContabile"));
    comandi->addWidget(ButtonSaldoContabile, 0, 0);
    comandi->addWidget(LabelSaldoContabile, 0, 1);
    comandi->addWidget(ButtonPartitario, 1, 0);
    comandi->addWidget(ButtonStoricoContatti, 2, 0);
    comandi->setRowStretch(3, 1);
    // Spans all the rows used so far, so it must come after the last field: riga is 17 for
    // customers and 19 for suppliers.
    l->addLayout(comandi, 0, 3, riga, 1);
    if (fornitori)
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonSaldoContabile, ButtonPartitario, ButtonStoricoContatti,
                                                          LabelSaldoContabile})
            w->hide();
    l->setColumnStretch(1, 1);
    l->setColumnStretch(3, 1);
    // The first row after the last field takes the spare height and keeps the fields together at
    // the top.
    l->setRowStretch(riga, 1);

    connect(ButtonSaldoContabile, &QPushButton::clicked, this, [this] { ButtonSaldoContabileClick(); });
    connect(ButtonPartitario, &QPushButton::clicked, this, [this] { ButtonPartitarioClick(); });
    connect(ButtonStoricoContatti, &QPushButton::clicked, this, [this] { ButtonStoricoContattiClick(); });
    connect(ButtonHelpPecSdi, &QPushButton::clicked, this, [] { MostraAiutoPecSdi(); });
    connect(EditCodice, &QLineEdit::textChanged, this, [this] { EditCodiceChange(); });
}

// Needs the context, which is why the captions are not read in the constructor; until this runs
// the default ones are shown.
void TFrameClientiInfoEdit1::Inizializza()
{
    Didascalie.Leggi(ctx(), Fornitori());
    CheckInfo3->setText(Didascalie.Info[3]);
    CheckInfo4->setText(Didascalie.Info[4]);
    for (int n = 5; n <= 13; ++n) ButtonInfo[n]->setText(Didascalie.Info[n]);
    // This switch exists for suppliers only, hence the test.
    if (CheckInfo5) CheckInfo5->setText(Didascalie.Info[5]);
    if (Fornitori()) {
        EditInfo[7]->setVisible(Didascalie.Info7Visibile);
        ButtonInfo[7]->setVisible(Didascalie.Info7Visibile);
    }
}

void TFrameClientiInfoEdit1::EditCodiceChange() { LabelSaldoContabile->clear(); }

// Gives the account of the current record, or shows the reason itself and returns false, so the
// callers just leave. No open or filled dataset and a customer without an account have different
// messages.
bool TFrameClientiInfoEdit1::contoCorrente(QString& conto)
{
    plat::Dataset* d = SourceClienti.dataSet();
    if (!d || !d->active() || d->isEmpty()) {
        avviso(QStringLiteral("Nessun cliente selezionato"));
        return false;
    }
    conto = d->fieldByName(QStringLiteral("CONTO")).asString();
    if (conto.isEmpty()) {
        avviso(QStringLiteral("Il cliente selezionato non ha un conto associato"));
        return false;
    }
    return true;
}

// Takes the balance from one of two sources and writes it beside the button. Every failure leaves
// before the label is set, so it keeps the text it had.
void TFrameClientiInfoEdit1::ButtonSaldoContabileClick()
{
    QString conto;
    if (!contoCorrente(conto)) return;
    double saldo = 0;
    QString segno;
    if (ctx()->ValoreTabX(QStringLiteral("ModoContabScad"), false) == QStringLiteral("1")) {
        // ApriModuloContabile() returns something callable that may be empty, so it is tested
        // before it is used to create the module.
        if (!ApriModuloContabile()) {
            avviso(TestoContabilitaNonDisponibile());
            return;
        }
        try {
            std::unique_ptr<TModuloContabile> m = ApriModuloContabile()(TabX);
            // Works on a copy, so the warning quotes the account as it stands in the customer
            // record, whatever DecodificaConto puts into codice.
            QString codice = conto, descrizione;
            if (!m->DecodificaConto(codice, descrizione) || !m->EsisteConto(codice)) {
                avviso(testoNonTrovato(conto));
                return;
            }
            m->CalcolaSaldo(codice, saldo, segno);
        } catch (const std::exception& e) {
            errore(QStringLiteral("Errore interno\n\n") + QString::fromUtf8(e.what()));
            return;
        }
    } else {
        bool trovato = false;
        TSaldoLegacy s;
        QString motivo;
        if (!SaldoContabileLegacy(ctx()->GetV(QStringLiteral("LavoroDir")), conto, trovato, s, motivo)) {
            errore(QStringLiteral("Impossibile accedere al piano dei conti:\r") + motivo);
            return;
        }
        if (!trovato) {
            avviso(testoNonTrovato(conto));
            return;
        }
        saldo = s.Saldo;
        segno = s.Segno;
    }
    // A balance of 70 on the debit side ends in " in Dare"; when the side is empty, as with equal
    // sums, the amount stands alone.
    QString t = FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), saldo);
    if (!segno.isEmpty()) t += QStringLiteral(" in ") + segno;
    LabelSaldoContabile->setText(t);
    LabelSaldoContabile->repaint();
}

// Checks that the account exists before opening anything, in both kinds of accounting, so that a
// wrong account ends in a warning here and not in an empty ledger.
void TFrameClientiInfoEdit1::ButtonPartitarioClick()
{
    QString conto;
    if (!contoCorrente(conto)) return;
    if (ctx()->ValoreTabX(QStringLiteral("ModoContabScad"), false) == QStringLiteral("1")) {
        // The in-house ledger is the journal window's, opened on the
        // account and shown only when the account has movements.
        try {
            if (!ApriModuloContabile()) {
                avviso(TestoContabilitaNonDisponibile());
                return;
            }
            // The module serves only for this check and is destroyed at the end of the try block,
            // before the window opens. ApriFinestra is outside the block, so its exceptions are
            // not reported as an internal error here.
            std::unique_ptr<TModuloContabile> m = ApriModuloContabile()(TabX);
            if (!m->EsisteConto(conto)) {
                avviso(testoNonTrovato(conto));
                return;
            }
        } catch (const std::exception& e) {
            errore(QStringLiteral("Errore interno\n\n") + QString::fromUtf8(e.what()));
            return;
        }
        TRichiestaApertura r;
        r.SlotContesto = TabX;
        r.Padre = window();
        r.Modo = QStringLiteral("CaricaPartitario");
        r.Codice = conto;
        ApriFinestra(Finestre::PartitaForm, r);
        return;
    }
    bool trovato = false;
    QString motivo;
    if (!ContoLegacyEsiste(ctx()->GetV(QStringLiteral("LavoroDir")), conto, trovato, motivo)) {
        errore(QStringLiteral("Impossibile accedere al piano dei conti:\r") + motivo);
        return;
    }
    if (!trovato) {
        avviso(testoNonTrovato(conto));
        return;
    }
    ChiamaLibreriaCliente(QStringLiteral("Stimbo.dll"), "ShowPartitarioCliFormE", ctx()->GetNumUser(), conto, false);
}

void TFrameClientiInfoEdit1::ButtonStoricoContattiClick()
{
    plat::Dataset* d = SourceClienti.dataSet();
    // Tests the dataset itself instead of calling contoCorrente, because contacts go by CODICE and
    // a customer without an account must be able to open them.
    if (!d || !d->active() || d->isEmpty()) {
        avviso(QStringLiteral("Nessun cliente selezionato"));
        return;
    }
    ChiamaLibreriaCliente(QStringLiteral("Parvolt.dll"), "ShowContattiClienteFormE", ctx()->GetNumUser(),
                          d->fieldByName(QStringLiteral("CODICE")).asString(), true);
}

// ---------------------------------------------------------------- input frame

TFrameClientiInfoEdit2::TFrameClientiInfoEdit2(QWidget* parent, TTipoAnagrafica tipo) : plat::Frame(parent), Tipo(tipo)
{
    const bool fornitori = Fornitori();
    setObjectName(fornitori ? QStringLiteral("FrameFornitoInfoEdit2") : QStringLiteral("FrameClientiInfoEdit2"));
    auto* l = new QGridLayout(this);
    CheckInfo3 = new QCheckBox(this);
    CheckInfo4 = new QCheckBox(this);
    l->addWidget(CheckInfo3, 0, 0, 1, 2);
    l->addWidget(CheckInfo4, 1, 0, 1, 2);
    int riga = 2;
    // Creates a caption button and its box in the next row and stores both in the members passed
    // by reference. A length of 0 keeps the default limit of QLineEdit.
    auto input = [&](QPushButton*& b, QLineEdit*& e, const QString& didascalia, int lunghezza) {
        b = new QPushButton(didascalia, this);
        b->setFlat(true);
        e = new QLineEdit(this);
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        // The pointer is captured by value, because the parameter e is gone when the button is
        // clicked. A click on the caption moves to the box.
        connect(b, &QPushButton::clicked, e, [e] { e->setFocus(); });
        l->addWidget(b, riga, 0);
        l->addWidget(e, riga++, 1);
    };
    for (int n = 5; n <= 13; ++n) {
        input(ButtonInfo[n], EditInfo[n], didascaliaPredefinita(n), kLunghezze[n]);
        EditInfo[n]->setObjectName(QStringLiteral("EditInfo%1").arg(n));
    }
    input(ButtonMailFt, EditMailFatturazione, QStringLiteral("Mail Ft."), fornitori ? 50 : 255);
    input(ButtonMailOrd, EditMailOrdini, QStringLiteral("Mail Ord."), fornitori ? 50 : 255);
    CheckRegistratoSuInternet = new QCheckBox(QStringLiteral("Registrato su internet"), this);
    l->addWidget(CheckRegistratoSuInternet, riga++, 0, 1, 2);
    input(ButtonDataNascita, EditDataNascita, QStringLiteral("Data nascita"), 10);
    input(ButtonLuogoNascita, EditLuogoNascita, QStringLiteral("Luogo nascita"), 0);
    l->addWidget(new QLabel(QStringLiteral("PEC ft elettroniche - vedi pagina1\nSDI ft elettroniche - vedi pagina1"), this),
                 riga, 0, 1, 2);
    ButtonHelpPecSdi = new QPushButton(QStringLiteral("?"), this);
    l->addWidget(ButtonHelpPecSdi, riga++, 2);
    connect(ButtonHelpPecSdi, &QPushButton::clicked, this, [] { MostraAiutoPecSdi(); });
    if (fornitori) {
        CheckInfo5 = new QCheckBox(this);
        // Placed in row 2, where the text box of Info 5 stands for customers; that box is hidden
        // below.
        l->addWidget(CheckInfo5, 2, 0, 1, 2);
        input(ButtonPEC, EditPEC, QStringLiteral("PEC (Fatt. elett.)"), 256);
        input(ButtonSDI, EditSDI, QStringLiteral("SDI (Fatt. elett.)"), 7);
        for (QWidget* w : std::initializer_list<QWidget*>{EditInfo[5], EditInfo[12], EditInfo[13], EditDataNascita,
                                                          EditLuogoNascita})
            NascondiConDidascalia(w);
        // The notice has no variable of its own, so it is found by type. This hides every QLabel
        // in the frame, which a label added for suppliers would have to allow for.
        for (QWidget* w : l->parentWidget()->findChildren<QLabel*>()) w->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{CheckRegistratoSuInternet, ButtonHelpPecSdi}) w->hide();
    }
    l->setColumnStretch(1, 1);
    l->setColumnStretch(3, 1);
    l->setRowStretch(riga, 1);
}

void TFrameClientiInfoEdit2::Inizializza()
{
    // TabX is dereferenced here, so it must point to an open context before this is called.
    Didascalie.Leggi(*TabX, Fornitori());
    CheckInfo3->setText(Didascalie.Info[3]);
    CheckInfo4->setText(Didascalie.Info[4]);
    for (int n = 5; n <= 13; ++n) ButtonInfo[n]->setText(Didascalie.Info[n]);
    if (CheckInfo5) CheckInfo5->setText(Didascalie.Info[5]);
    if (Fornitori()) {
        EditInfo[7]->setVisible(Didascalie.Info7Visibile);
        ButtonInfo[7]->setVisible(Didascalie.Info7Visibile);
    }
}

// Empties the widgets for a new record. PEC, SDI and the Info 5 switch are created for suppliers
// only and are tested for null.
void TFrameClientiInfoEdit2::SettaPerInserimento()
{
    for (QCheckBox* c : {CheckInfo3, CheckInfo4, CheckRegistratoSuInternet}) c->setChecked(false);
    for (int n = 5; n <= 13; ++n) EditInfo[n]->clear();
    for (QLineEdit* e : {EditMailFatturazione, EditMailOrdini, EditDataNascita, EditLuogoNascita}) e->clear();
    for (QLineEdit* e : {EditPEC, EditSDI})
        if (e) e->clear();
    if (CheckInfo5) CheckInfo5->setChecked(false);
}

void TFrameClientiInfoEdit2::SettaPerEditazione()
{
    // Clearing first means that without a current record the page is left empty and does not show
    // the values of an earlier one.
    SettaPerInserimento();
    // Here SourceClienti is a pointer that may be null, while the consultation frame owns its
    // source as an object.
    plat::Dataset* d = SourceClienti ? SourceClienti->dataSet() : nullptr;
    if (!d || !d->active() || d->isEmpty()) return;
    auto t = [&](const QString& c) { return d->fieldByName(c).asString(); };
    CheckInfo3->setChecked(t(QStringLiteral("INFO3")) == QStringLiteral("1"));
    CheckInfo4->setChecked(t(QStringLiteral("INFO4")) == QStringLiteral("1"));
    if (Fornitori()) {
        CheckInfo5->setChecked(t(QStringLiteral("INFO5")) == QStringLiteral("1"));
        // Suppliers stop at 11, as boxes 12 and 13 are hidden for them. Info 7 is loaded even when
        // hidden; Memorizza then leaves it out.
        for (int n = 6; n <= 11; ++n) EditInfo[n]->setText(t(QStringLiteral("INFO%1").arg(n)));
        EditMailFatturazione->setText(t(QStringLiteral("MAILFATTURAZIONE")));
        EditMailOrdini->setText(t(QStringLiteral("MAILORDINI")));
        EditPEC->setText(t(QStringLiteral("PEC_PERFATTURAELETTRONICA")));
        EditSDI->setText(t(QStringLiteral("SDI_PERFATTURAELETTRONICA")));
        return;
    }
    CheckRegistratoSuInternet->setChecked(t(QStringLiteral("REGISTRATOSUINTERNET")) == QStringLiteral("1"));
    for (int n = 5; n <= 13; ++n) EditInfo[n]->setText(t(QStringLiteral("INFO%1").arg(n)));
    EditMailFatturazione->setText(t(QStringLiteral("MAILFATTURAZIONE")));
    EditMailOrdini->setText(t(QStringLiteral("MAILORDINI")));
    const plat::Field& nascita = d->fieldByName(QStringLiteral("PFDATANASCITA"));
    // A null date must give an empty box, which Memorizza turns back into null.
    EditDataNascita->setText(nascita.isNull() ? QString() : plat::dateToStr(nascita.asDate()));
    EditLuogoNascita->setText(t(QStringLiteral("PFLUOGONASCITA")));
}

// Checks the input and then lists the columns with their new values. All checks come before the
// first assignment, so false always means an empty list, one message shown and the focus in the
// wrong field.
bool TFrameClientiInfoEdit2::Memorizza(TAssegnazioni& a)
{
    a.clear();
    // Names the field by the caption the user sees, which may be the company's own. It returns
    // false so that callers can end with it.
    auto numerico = [&](int n) {
        avviso(QStringLiteral("Specificare un valore numerico valido per \"") + Didascalie.Info[n] + QStringLiteral("\""));
        EditInfo[n]->setFocus();
        return false;
    };
    auto interruttore = [](QCheckBox* c) { return c->isChecked() ? QVariant(QStringLiteral("1")) : QVariant(); };
    // Turns the decimal comma into a point for the column: "12,5" is stored as "12.5", an empty
    // box as null.
    auto virgola = [](const QString& t) {
        return t.isEmpty() ? QVariant() : QVariant(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
    };
    if (Fornitori()) {
        // The point is tested apart from the conversion: "1.234" is refused even if strToFloat
        // would accept it.
        for (int n : {6, 8}) {
            const QString t = EditInfo[n]->text();
            double v = 0;
            if (!t.isEmpty() && (t.contains(QLatin1Char('.')) || !plat::strToFloat(t, v))) return numerico(n);
        }
        a.emplace_back(QStringLiteral("INFO3"), interruttore(CheckInfo3));
        a.emplace_back(QStringLiteral("INFO4"), interruttore(CheckInfo4));
        a.emplace_back(QStringLiteral("INFO5"), interruttore(CheckInfo5));
        a.emplace_back(QStringLiteral("INFO6"), virgola(EditInfo[6]->text()));
        // INFO7 is the currency of page 2 unless the company moves it here.
        if (Didascalie.Info7Visibile) a.emplace_back(QStringLiteral("INFO7"), virgola(EditInfo[7]->text()));
        a.emplace_back(QStringLiteral("INFO8"), virgola(EditInfo[8]->text()));
        for (int n = 9; n <= 11; ++n) a.emplace_back(QStringLiteral("INFO%1").arg(n), testoQuotato(EditInfo[n]->text()));
        a.emplace_back(QStringLiteral("MAILFATTURAZIONE"), testoQuotato(EditMailFatturazione->text()));
        a.emplace_back(QStringLiteral("MAILORDINI"), testoQuotato(EditMailOrdini->text()));
        a.emplace_back(QStringLiteral("PEC_PERFATTURAELETTRONICA"), testoQuotato(EditPEC->text()));
        a.emplace_back(QStringLiteral("SDI_PERFATTURAELETTRONICA"), testoQuotato(EditSDI->text()));
        return true;
    }
    const QString info5 = EditInfo[5]->text();
    if (!info5.isEmpty()) {
        bool ok = false;
        // Info 5 of a customer must be a whole number: "12,5" and "12a" fail, and so does a value
        // beyond 64 bits. Blanks around it are accepted.
        info5.trimmed().toLongLong(&ok);
        if (!ok) return numerico(5);
    }
    for (int n = 6; n <= 8; ++n) {
        const QString t = EditInfo[n]->text();
        if (t.isEmpty()) continue;
        // Written with the decimal comma: a point is no decimal separator here.
        double v = 0;
        if (t.contains(QLatin1Char('.')) || !plat::strToFloat(t, v)) return numerico(n);
    }
    // Stays invalid when the box is empty, and is then stored as null below.
    QDate nascita;
    if (!EditDataNascita->text().isEmpty() && !plat::strToDate(EditDataNascita->text(), nascita)) {
        avviso(QStringLiteral("Specificare una data valida di nascita"));
        EditDataNascita->setFocus();
        return false;
    }
    a.emplace_back(QStringLiteral("INFO3"), interruttore(CheckInfo3));
    a.emplace_back(QStringLiteral("INFO4"), interruttore(CheckInfo4));
    a.emplace_back(QStringLiteral("INFO5"), info5.isEmpty() ? QVariant() : QVariant(info5));
    for (int n = 6; n <= 8; ++n) {
        const QString t = EditInfo[n]->text();
        a.emplace_back(QStringLiteral("INFO%1").arg(n), t.isEmpty() ? QVariant() : QVariant(QString(t).replace(QLatin1Char(','), QLatin1Char('.'))));
    }
    // For customers the texts run up to Info 13, and the birth data and the internet switch
    // follow, none of which the supplier branch writes.
    for (int n = 9; n <= 13; ++n) a.emplace_back(QStringLiteral("INFO%1").arg(n), testoQuotato(EditInfo[n]->text()));
    a.emplace_back(QStringLiteral("MAILFATTURAZIONE"), testoQuotato(EditMailFatturazione->text()));
    a.emplace_back(QStringLiteral("MAILORDINI"), testoQuotato(EditMailOrdini->text()));
    a.emplace_back(QStringLiteral("REGISTRATOSUINTERNET"), interruttore(CheckRegistratoSuInternet));
    a.emplace_back(QStringLiteral("PFDATANASCITA"), nascita.isValid() ? QVariant(nascita) : QVariant());
    a.emplace_back(QStringLiteral("PFLUOGONASCITA"), testoQuotato(EditLuogoNascita->text()));
    return true;
}

} // namespace warf
