// The article register's new articles and deletion: "&Nuovo" with base
// insertion (one article from the new-article code dialog, then the edit
// page on it) or advanced insertion (one finished article per size of a
// model), the closing checks of the code dialog, and "&Elimina" with the
// tables that keep an article.
#include <QFile>

#include "articles/insert/ArticoloTaglie.h"
#include "articles/insert/RegoleInserimento.h"
#include "articles/insert/DialoghiInserimento.h"
#include "articles/insert/InsCod2Form.h"
#include "articles/insert/ScritturaAnaMag2.h"
#include "articles/register/MagForm.h"
#include "articles/register/RicercheMag.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avvisa(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void segnalaErrore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

const QString kGiaEsistente = QStringLiteral("Attenzione: l'articolo specificato è già esistente");
const QString kErroreInserimento = QStringLiteral("Errore interno: impossibile inserire un nuovo record");

void iconaMagazzino(plat::Form& f)
{
    // The icon is optional: without the file the dialog keeps the one it has.
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) f.setIconFile(icona);
}

// A typed text as it is stored: the quote rule, and NULL when empty.
QVariant testo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(ApiceAcuto(t)); }

// A VAT code of the settings: the column holds a whole number; anything
// else is written NULL.
QVariant codiceIva(const QString& t)
{
    // Blanks around the number are accepted: " 10 " gives 10, while "10%" and an empty setting
    // give NULL.
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Commits the insertion's statements when all succeeded, else rolls them
// back; false when anything failed.
bool concludi(plat::Transaction& tr, bool riuscito)
{
    try {
        // The retaining forms end the unit of work but keep the transaction context open, so other
        // queries on the shared transaction can go on.
        if (riuscito) tr.commitRetaining();
        else tr.rollbackRetaining();
        // No message for a false riuscito: the statement that failed has already reported its
        // error.
        return riuscito;
    } catch (const std::exception& e) {
        // A failed commit counts as a failed insertion. An error of the rollback itself is
        // swallowed, so the user sees the cause and not its consequence.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        segnalaErrore(TestoErrore(kErroreInserimento, QString::fromUtf8(e.what())));
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------- the tables that keep an article

std::vector<TCollegamentoArticolo> CollegamentiArticolo()
{
    // Each entry gives table, extension column, condition for an article without extension, and
    // message. That condition differs by table: NULL, '0', or either of them for DISTINT.
    // LISTSCDTNET must stay last: its empty message marks a link that does not block, the deletion
    // stops its search there, and the clean-up picks it with back().
    return {
        {QStringLiteral("DISTINT"), QStringLiteral("ESTENSIONECODICE"), QStringLiteral("(COALESCE(ESTENSIONECODICE,'0')='0')"),
         QStringLiteral("Attenzione: l'articolo corrente ha una distinta articoli collegata")},
        {QStringLiteral("DISTLAV"), QStringLiteral("ESTENSIONECODICE"), QStringLiteral("(ESTENSIONECODICE IS NULL)"),
         QStringLiteral("Attenzione: l'articolo corrente ha delle lavorazioni collegate")},
        {QStringLiteral("MOVMAG"), QStringLiteral("ESTENSIONECODICEART"), QStringLiteral("(ESTENSIONECODICEART IS NULL)"),
         QStringLiteral("Attenzione: l'articolo corrente ha dei movimenti di magazzino collegati")},
        {QStringLiteral("MOVORD"), QStringLiteral("ESTENSIONECODICEART"), QStringLiteral("(ESTENSIONECODICEART IS NULL)"),
         QStringLiteral("Attenzione: l'articolo corrente ha dei movimenti ordini collegati")},
        {QStringLiteral("LISTSCDTNET"), QStringLiteral("ESTCODICE"), QStringLiteral("(ESTCODICE='0')"), QString()},
    };
}

QString CondizioneCollegamento(const TCollegamentoArticolo& c, const QString& estensione)
{
    // The :ESTENSIONE parameter exists only when the extension is not empty, and callers must set
    // it under the same test. For MOVMAG and extension "42" the second part is
    // (ESTENSIONECODICEART=:ESTENSIONE); without extension it is (ESTENSIONECODICEART IS NULL).
    return QStringLiteral("(CODICEARTICOLO=:CODICE) AND ") +
           (estensione.isEmpty() ? c.SenzaEstensione : QStringLiteral("(") + c.ColonnaEstensione + QStringLiteral("=:ESTENSIONE)"));
}

// ---------------------------------------------------------------- "&Nuovo"

void TMagForm::FrameMagEdit1_1ButtonNuovoClick()
{
    // The button does nothing unless Modo is 0. A read-only user gets a message before any dialog
    // opens or any ID is drawn.
    if (Modo != 0) return;
    if (SolaLettura) {
        plat::messageDlg(kUtenteNonAbilitato, plat::MsgType::Warning, plat::mbOK);
        return;
    }
    try {
        bool avanzato = false;
        // Only this customisation model asks which kind of insertion is wanted; the others go
        // straight to the base one.
        if (DM()->ModelloPersonalizzazioni == QStringLiteral("KELV2012")) {
            TSceltaInsCodForm scelta(this);
            iconaMagazzino(scelta);
            if (scelta.showModal() != plat::mrOk) return;
            avanzato = scelta.RadioTipoInserimento->ItemIndex() == 1;
        }
        // The order is forced before the article dialog opens, so it stays in force even if the
        // user then cancels the insertion.
        if (Contesto()->ValoreTabX(QStringLiteral("ForzaOrdIDDescAnaMag"), false) == QStringLiteral("1")) ForzaOrdinamentoID();
        if (avanzato) {
            if (!InserimentoAvanzato()) return;
            // The search is dropped before reopening, since the new article might not match it and
            // would then be missing from the list. IDCorrente was set by the insertion, so the
            // list is reopened with the new article's ID.
            Griglia->AnnullaRicerca();
            RiapriLista(QVariant(IDCorrente.toLongLong()));
        } else {
            if (!InserimentoBase()) return;
            Griglia->AnnullaRicerca();
            RiapriLista(QVariant(IDCorrente.toLongLong()));
            // A base article holds little more than its code, so the interface moves on to it for
            // completion. Advanced articles are already finished and leave the user on the list.
            SettaggioInterfaccia(1);
        }
    } catch (const std::exception& e) {
        segnalaErrore(TestoErrore(kErroreInserimento, QString::fromUtf8(e.what())));
    }
}

void TMagForm::ForzaOrdinamentoID()
{
    Griglia->AnnullaRicerca();
    QueryMag.close();
    // The list query is closed while its stored order changes, so the function has to reach
    // RiapriLista at its end, also after an error.
    TTabXForm* ctx = Contesto();
    plat::Database* db = Griglia->DatabaseAspetto();
    // The layout may be kept in a database of its own; without one, the main database is used.
    if (!db) db = &ctx->IBDatabase1;
    plat::Transaction tr(db);
    try {
        tr.start();
        plat::Statement st(db, &tr);
        // Both updates share this condition, which limits them to the layout rows of the current
        // user.
        const QString dove = QStringLiteral(" WHERE (CODICEPROGETTO=200) AND (CODICESITUAZIONE=2) AND (CODICEUTENTE=:UTENTE)");
        // The order is first removed from all the fields, then set on ID alone. Both statements
        // are in one transaction, so a failure leaves the user's former order whole.
        st.setSql(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO=NULL") + dove);
        st.setParam(QStringLiteral("UTENTE"), ctx->GetNumUser());
        st.execute();
        st.setSql(QStringLiteral("UPDATE STOASP1 SET ORDINAMENTO=2") + dove + QStringLiteral(" AND (NOMECAMPO='ID')"));
        st.setParam(QStringLiteral("UTENTE"), ctx->GetNumUser());
        st.execute();
        tr.commit();
    } catch (const std::exception& e) {
        try { tr.rollback(); } catch (const std::exception&) {}
        // The error is reported but does not end the function: the grid still has to be reloaded
        // and its list opened again.
        segnalaErrore(QStringLiteral("Errore interno durante la forzatura dell'ordinamento:\n") + QString::fromUtf8(e.what()));
    }
    Griglia->AnnullaOrdinamento();
    // The layout is read again after the commit, so the grid takes up the stored order before the
    // list is reopened.
    Griglia->CaricaAspettoGriglia();
    RiapriLista(QVariant());
    if (SelezioneAttiva()) AnnullaSelezioneClick();
}

bool TMagForm::InserimentoBase()
{
    TTabXForm* ctx = Contesto();
    TInsCodForm dialogo(this, DM());
    iconaMagazzino(dialogo);
    // The closing check is hooked in before the dialog is shown; it can keep the dialog open, so a
    // return with OK means that code and extension were found free.
    dialogo.OnChiusura = [this](TInsCodForm& d, plat::CloseAction& a) { InsCodFormClose(d, a); };
    bool ok = false;
    const int proposto = ctx->ValoreTabX(QStringLiteral("PropostaTipoArtIns"), true).trimmed().toInt(&ok);
    // A remembered type that is missing or not a number presets item 0.
    dialogo.SettaTipoArticolo(ok ? proposto : 0);
    // The ID is drawn before the dialog opens, because the dialog carries it in IDNuovoArticolo.
    // The rows inserted later use the same number.
    IDCorrente = ctx->ValoreGeneratore(QStringLiteral("IDANAMAGCOUNTER"));
    dialogo.IDNuovoArticolo = IDCorrente;
    const int esito = dialogo.showModal();
    // The type proposed next time is the one chosen now, whatever the outcome.
    ctx->SettaValoreTabX(QStringLiteral("PropostaTipoArtIns"), QString::number(dialogo.TipoArticolo()), true);
    if (esito != plat::mrOk) return false;

    const QString codice = dialogo.EditCodice->text();
    const QString estensione = dialogo.EditEstensione->text();
    const QString tipo = TipoArticoloInserimento(dialogo.TipoArticolo());
    const qint64 id = IDCorrente.toLongLong();
    plat::Transaction& tr = ctx->IBTransaction1;
    tr.startIfNeeded();
    bool riuscito = true;
    // Each statement handles its own error: it is logged with its parameters, shown, and noted in
    // riuscito. The following statements are still tried, but a single failure makes concludi roll
    // all of them back.
    auto esegui = [&](const QString& sql, const ParametriSql& p) {
        try {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            ImpostaIstruzione(st, sql, p);
            st.execute();
        } catch (const std::exception& e) {
            riuscito = false;
            SalvaErroreSql(sql, p);
            segnalaErrore(TestoErrore(kErroreInserimento, QString::fromUtf8(e.what())));
        }
    };
    // VAT code and unit come from the company defaults, as the base dialog has no fields for them.
    // STATUS is 2 for type L and 0 for the rest.
    ParametriSql p = {
        {QStringLiteral("ID"), id},
        {QStringLiteral("CODICE"), ApiceAcuto(codice)},
        {QStringLiteral("DESCRIZIONE1"), testo(dialogo.Descrizione)},
        {QStringLiteral("ESTENSIONE"), testo(estensione)},
        {QStringLiteral("TIPOARTICOLO"), tipo},
        {QStringLiteral("CODICEPRECEDENTE"), testo(dialogo.CodicePrecedente)},
        {QStringLiteral("STATUS"), tipo == QStringLiteral("L") ? 2 : 0},
        {QStringLiteral("CODIVA"), codiceIva(ctx->ValoreTabX(QStringLiteral("CodIvaDefault"), false))},
        {QStringLiteral("UDM"), testo(ctx->ValoreTabX(QStringLiteral("UDMDefault"), false))},
    };
    // Array places 0 to 5 are classifications 1 to 6, the ones kept in ANAMAG. The names built
    // here must match the placeholders of the INSERT.
    for (int i = 0; i < 6; ++i)
        p.push_back({QStringLiteral("CLASSIFICAZIONE%1").arg(i + 1), testo(dialogo.Classificazioni[size_t(i)])});
    p.push_back({QStringLiteral("CLIENTE"), testo(dialogo.Cliente)});
    p.push_back({QStringLiteral("DATACREAZIONE"), QDate::currentDate()});
    esegui(QStringLiteral("INSERT INTO ANAMAG (ID,CODICE,DESCRIZIONE1,ESTENSIONE,TIPOARTICOLO,CODICEPRECEDENTE,STATUS,CODIVA,"
                          "UDM,CLASSIFICAZIONE1,CLASSIFICAZIONE2,CLASSIFICAZIONE3,CLASSIFICAZIONE4,CLASSIFICAZIONE5,"
                          "CLASSIFICAZIONE6,CLIENTE,DATACREAZIONE) VALUES(:ID,:CODICE,:DESCRIZIONE1,:ESTENSIONE,"
                          ":TIPOARTICOLO,:CODICEPRECEDENTE,:STATUS,:CODIVA,:UDM,:CLASSIFICAZIONE1,:CLASSIFICAZIONE2,"
                          ":CLASSIFICAZIONE3,:CLASSIFICAZIONE4,:CLASSIFICAZIONE5,:CLASSIFICAZIONE6,:CLIENTE,"
                          ":DATACREAZIONE)"),
           p);
    // The second page is a row of its own table under the same ID, written only where that page is
    // in use.
    if (Pag2AnaMag) {
        ParametriSql p2 = {{QStringLiteral("ID"), id},
                           {QStringLiteral("CODICE"), ApiceAcuto(codice)},
                           {QStringLiteral("ESTENSIONE"), testo(estensione)}};
        // Places 6 to 10 become CLASSIFICAZIONE7 to CLASSIFICAZIONE11: place 6 gives 7, place 10
        // gives 11.
        for (int i = 6; i < 11; ++i)
            p2.push_back({QStringLiteral("CLASSIFICAZIONE%1").arg(i + 1), testo(dialogo.Classificazioni[size_t(i)])});
        esegui(QStringLiteral("INSERT INTO ANAMAG2(ID,CODICE,ESTENSIONE,CLASSIFICAZIONE7,CLASSIFICAZIONE8,"
                              "CLASSIFICAZIONE9,CLASSIFICAZIONE10,CLASSIFICAZIONE11) VALUES(:ID,:CODICE,:ESTENSIONE,"
                              ":CLASSIFICAZIONE7,:CLASSIFICAZIONE8,:CLASSIFICAZIONE9,:CLASSIFICAZIONE10,"
                              ":CLASSIFICAZIONE11)"),
               p2);
    }
    // If the old code has no replacement yet, new code "B200" is written as it is; a second one
    // turns it into MULTI, and later ones leave it so. The CAST gives the parameter a type wide
    // enough for a code of 30 characters, as it has no column to take one from inside the CASE.
    if (!dialogo.CodicePrecedente.isEmpty()) {
        // The old article (every extension) names the new one as its
        // replacement, or "MULTI" once it names more than one.
        esegui(QStringLiteral("UPDATE ANAMAG SET CODICESOSTITUENTE=(CASE WHEN CODICESOSTITUENTE IS NULL THEN "
                              "CAST(:NUOVO AS VARCHAR(30)) ELSE 'MULTI' END) WHERE CODICE=:PRECEDENTE"),
               {{QStringLiteral("NUOVO"), ApiceAcuto(codice)},
                {QStringLiteral("PRECEDENTE"), ApiceAcuto(dialogo.CodicePrecedente)}});
    }
    // Article, second page and replacement note stand or fall together, since this is the single
    // point where they are committed.
    riuscito = concludi(tr, riuscito);
    return riuscito;
}

bool TMagForm::ArticoloGiaPresente(const QString& codice, const QString& estensione)
{
    // The restart makes the check read in a transaction begun now, rather than in one left open by
    // earlier work.
    Transazione2.restart();
    plat::Statement st(&Contesto()->IBDatabase1, &Transazione2);
    // An article is identified by code and extension together: "M1" and "M1" with extension "42"
    // can both exist. A missing extension is NULL and needs IS NULL, because a comparison with =
    // would match no row.
    st.setSql(QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE (CODICE=:CODICE) AND ") +
              (estensione.isEmpty() ? QStringLiteral("(ESTENSIONE IS NULL)") : QStringLiteral("(ESTENSIONE=:ESTENSIONE)")));
    st.setParam(QStringLiteral("CODICE"), ApiceAcuto(codice));
    if (!estensione.isEmpty()) st.setParam(QStringLiteral("ESTENSIONE"), ApiceAcuto(estensione));
    st.execQuery();
    return !st.eof();
}

QString TMagForm::EstensioneDefaultFornitore(const QString& fornitore)
{
    // An empty result covers an unknown supplier, a supplier without a row in CASEFORN, and a
    // blank CASA; the caller treats them alike. The query uses Transazione2 as it stands, already
    // restarted by the article check that InsCodFormClose2 makes first.
    if (fornitore.isEmpty()) return QString();
    plat::Statement st(&Contesto()->IBDatabase1, &Transazione2);
    st.setSql(QStringLiteral("SELECT CASA FROM CASEFORN WHERE CODICEFORNITORE=:FORNITORE"));
    st.setParam(QStringLiteral("FORNITORE"), ApiceAcuto(fornitore));
    st.execQuery();
    return st.eof() ? QString() : st.field(0).asString().trimmed();
}

void TMagForm::InsCodFormClose(TInsCodForm& dialogo, plat::CloseAction& azione)
{
    // A cancelled dialog closes without a query. After OK a duplicate keeps it open, so the typed
    // values are not lost.
    if (dialogo.modalResult() != plat::mrOk) return;
    if (ArticoloGiaPresente(dialogo.EditCodice->text(), dialogo.EditEstensione->text())) {
        azione = plat::CloseAction::None;
        avvisa(kGiaEsistente);
    }
}

void TMagForm::InsCodFormClose2(TInsCodForm& dialogo, plat::CloseAction& azione)
{
    // Does the same check as InsCodFormClose, then a second one for articles that will get the
    // supplier's default extension.
    if (dialogo.modalResult() != plat::mrOk) return;
    const QString codice = dialogo.EditCodice->text();
    const QString estensione = dialogo.EditEstensione->text();
    if (ArticoloGiaPresente(codice, estensione)) {
        azione = plat::CloseAction::None;
        avvisa(kGiaEsistente);
        return;
    }
    // A typed extension takes precedence, so the supplier's default matters only when the field is
    // empty.
    if (!estensione.isEmpty()) return;
    const QString casa = EstensioneDefaultFornitore(dialogo.Fornitore);
    // Example: "M1" without extension is free, but the supplier's default is "AB" and "M1" with
    // "AB" exists. The dialog then stays open and the message names both. The extension field
    // itself is not filled in here.
    if (!casa.isEmpty() && ArticoloGiaPresente(codice, casa)) {
        azione = plat::CloseAction::None;
        avvisa(QStringLiteral("Attenzione: verrà assegnata l'estensione di default \"") + casa +
               QStringLiteral("\" prevista per il fornitore \"") + dialogo.Fornitore + QStringLiteral("\".\nL'articolo \"") +
               codice + QStringLiteral("\" con estensione \"") + casa + QStringLiteral("\" è già esistente"));
    }
}

bool TMagForm::InserimentoAvanzato()
{
    TTabXForm* ctx = Contesto();
    TDataModuleBase** slot = SlotDataModule;
    TInsCod2Form dialogo(this, slot);
    iconaMagazzino(dialogo);
    // Setting the text starts the dialog's decode timer, so rate and description of the default
    // code appear shortly after it opens.
    dialogo.EditCodIva->setText(ctx->ValoreTabX(QStringLiteral("CodIvaDefault"), false));
    if (dialogo.showModal() != plat::mrOk) return false;

    // A second code per size is built only when the composition standard is 5 and
    // CompSerialiCod3p3p3 is "1".
    const bool secondoCodice = DM()->ValoreStdCompSeriali() == 5 &&
                               ctx->ValoreTabX(QStringLiteral("CompSerialiCod3p3p3"), false) == QStringLiteral("1");
    const QString tipo = TipoArticoloInserimento(dialogo.RadioTipoArticolo->ItemIndex());
    std::array<QString, 6> classi;
    for (int i = 0; i < 6; ++i) classi[size_t(i)] = dialogo.DescrizioneScelta(i + 1);
    double prezzo = 0;
    // OK has refused a price that is not a number, so a false result here means an empty field,
    // stored as NULL.
    const bool conPrezzo = NumeroDigitato(dialogo.EditPrVendita->text(), prezzo);

    QStringList taglie;
    TArticoloTaglie articolo = ArticoloDelDialogo(dialogo, taglie);
    // The columns added here are equal for all sizes, like those from ArticoloDelDialogo. What
    // changes with the size goes through ColonneTaglia.
    articolo.Colonne.push_back({QStringLiteral("TIPOARTICOLO"), tipo});
    articolo.Colonne.push_back({QStringLiteral("STATUS"), tipo == QStringLiteral("L") ? 2 : 0});
    articolo.Colonne.push_back({QStringLiteral("PREZZOVENDITA"), conPrezzo ? QVariant(prezzo) : QVariant()});
    articolo.Colonne.push_back({QStringLiteral("INFO1"), testo(dialogo.EditInfo1->text())});
    // The function gets the position of the size and reads the label at the same position of the
    // hidden combo; classi[1] and classi[2] are classifications 2 and 3. It captures locals by
    // reference, so it must not be called after this method returns. CODICE2 is present in any
    // case, as NULL when no second code is wanted.
    articolo.ColonneTaglia = [&](int t) {
        QVariant codice2;
        if (secondoCodice)
            codice2 = testo(SecondoCodiceTaglia(classi[1], dialogo.ComboTaglieOperativeDescr1->itemText(t), classi[2]));
        return ParametriSql{{QStringLiteral("CODICE2"), codice2}};
    };
    std::vector<qint64> ids;
    QString errore;
    // Every size of the model or none.
    const bool riuscito =
        InserisciArticoloTaglie(ctx->IBDatabase1, ctx->IBTransaction1, articolo, taglie, Pag2AnaMag, ids, errore,
                                &IstruzioniTenute(*this));
    if (!riuscito) {
        segnalaErrore(TestoErrore(kErroreInserimento, errore));
        return false;
    }
    // With several sizes the last article inserted becomes the current one, and the list is
    // reopened with its ID.
    if (!ids.empty()) IDCorrente = QString::number(ids.back());
    return !taglie.isEmpty();
}

// ---------------------------------------------------------------- "&Elimina"

void TMagForm::FrameMagEdit1_1ButtonEliminaClick()
{
    if (Modo != 0) return;
    if (SolaLettura) {
        plat::messageDlg(kUtenteNonAbilitato, plat::MsgType::Warning, plat::mbOK);
        return;
    }
    TTabXForm* ctx = Contesto();
    try {
        if (ListaVuota()) {
            avvisa(QStringLiteral("La tabella è vuota"));
            return;
        }
        // ID and row number are taken before anything reopens the list. The row number lets
        // RiapriLista return near the same place once the article is gone.
        IDCorrente = QueryMag.fieldByName(QStringLiteral("ID")).asString();
        const int riga = QueryMag.recNo();
        const qint64 id = IDCorrente.toLongLong();
        Transazione2.restart();
        QString codice, estensione;
        {
            plat::Statement st(&ctx->IBDatabase1, &Transazione2);
            // Code and extension are read again from the table, since the list may be older than
            // the data. If the row no longer exists, the user is told and the list is refreshed.
            st.setSql(QStringLiteral("SELECT CODICE,ESTENSIONE FROM ANAMAG WHERE ID=:ID"));
            st.setParam(QStringLiteral("ID"), id);
            st.execQuery();
            if (st.eof()) {
                avvisa(TestoRecordCancellato());
                RiapriLista(QVariant(), riga);
                return;
            }
            // These values come from the table in their stored form, so they are used as
            // parameters without the quote rule applied to typed text.
            codice = st.field(0).asString();
            estensione = st.field(1).isNull() ? QString() : st.field(1).asString();
        }
        // Counterpart of CondizioneCollegamento: the extension is set only when the condition
        // contains its placeholder.
        auto parametri = [&](plat::Statement& st) {
            st.setParam(QStringLiteral("CODICE"), codice);
            if (!estensione.isEmpty()) st.setParam(QStringLiteral("ESTENSIONE"), estensione);
        };
        bool conListini = false;
        const auto collegamenti = CollegamentiArticolo();
        // Only the existence of a row matters, hence FIRST 1. The first table with a message ends
        // the deletion, so the price lists are looked at only when no blocking link was found.
        for (const TCollegamentoArticolo& c : collegamenti) {
            plat::Statement st(&ctx->IBDatabase1, &Transazione2);
            st.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ") + c.Tabella + QStringLiteral(" WHERE ") +
                      CondizioneCollegamento(c, estensione));
            parametri(st);
            st.execQuery();
            if (st.eof()) continue;
            if (c.Messaggio.isEmpty()) {
                conListini = true;
                break;
            }
            avvisa(c.Messaggio);
            return;
        }
        bool pulisciListini = false;
        // An article in price lists gets the dialog that also asks what to do with those rows;
        // otherwise a plain question is enough. Nothing has been written up to here, so refusing
        // needs no rollback.
        if (conListini) {
            TConfDelMagForm conferma(this);
            iconaMagazzino(conferma);
            if (conferma.showModal() != plat::mrOk) return;
            pulisciListini = conferma.RadioCancella->ItemIndex() == 1;
        } else if (plat::messageDlg(QStringLiteral("Eliminare il record selezionato?"), plat::MsgType::Confirmation,
                                    plat::mbYesNo, plat::mbNo) != plat::mrYes) {
            return;
        }
        plat::Transaction& tr = ctx->IBTransaction1;
        tr.startIfNeeded();
        if (pulisciListini) {
            // The price-list rows go first, in the same transaction as the article and without a
            // commit in between. If this fails, the article is not touched.
            try {
                plat::Statement st(&ctx->IBDatabase1, &tr);
                st.setSql(QStringLiteral("DELETE FROM LISTSCDTNET WHERE ") +
                          CondizioneCollegamento(collegamenti.back(), estensione));
                parametri(st);
                st.execute();
            } catch (const std::exception& e) {
                try { tr.rollbackRetaining(); } catch (const std::exception&) {}
                segnalaErrore(TestoErrore(QStringLiteral("Errore interno: impossibile eliminare l'articolo selezionato dai listini"),
                                          QString::fromUtf8(e.what())));
                return;
            }
        }
        bool eliminato = false;
        try {
            plat::Statement st(&ctx->IBDatabase1, &tr);
            st.setSql(QStringLiteral("DELETE FROM ANAMAG WHERE ID=:ID"));
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
            // The count must be read before the statement is reused for ANAMAG2, whose own count
            // would replace it: an article without a second page would then look as if it had not
            // been deleted.
            eliminato = st.rowsAffected() > 0;
            if (Pag2AnaMag) {
                st.setSql(QStringLiteral("DELETE FROM ANAMAG2 WHERE ID=:ID"));
                st.setParam(QStringLiteral("ID"), id);
                st.execute();
            }
            // An article another user deleted meanwhile: nothing of this
            // deletion is kept, the price-list clean-up included.
            if (eliminato) tr.commitRetaining();
            else tr.rollbackRetaining();
        } catch (const std::exception& e) {
            // The rollback also brings back the price-list rows removed just before. The list is
            // reopened with the article's ID, since the article is still there.
            try { tr.rollbackRetaining(); } catch (const std::exception&) {}
            segnalaErrore(TestoErrore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato"),
                                      QString::fromUtf8(e.what())));
            RiapriLista(QVariant(id), riga);
            return;
        }
        if (!eliminato) avvisa(TestoRecordCancellato());
        // Reached whether this user or another one deleted the article: in both cases the row is
        // gone, so the list is reopened by row number and without an ID.
        RiapriLista(QVariant(), riga);
    } catch (const std::exception& e) {
        segnalaErrore(TestoErrore(QStringLiteral("Errore interno: impossibile eliminare il record selezionato"),
                                  QString::fromUtf8(e.what())));
    }
}

} // namespace warf
