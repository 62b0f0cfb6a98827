/*
 * Shows one article's group in a read-only grid and does all its reading while the dialog is
 * built. One query object serves twice: first for the article's own key and main extension, then
 * for the members that share both. The caller tests Trovati before showing the window. The grid
 * reads straight from the query, so the destructor separates the two before closing it.
 */
#include "articles/equivalents/SegnalazEquivalenzeForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/siblings/SiblingLibrary.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

TSegnalazEquivalenzeForm::TSegnalazEquivalenzeForm(QWidget* owner, TDataModuleBase** slotModulo, const QString& codice,
                                                   const QString& estensione)
    : plat::Dialog(owner), codice_(codice), estensione_(estensione)
{
    setObjectName(QStringLiteral("SegnalazEquivalenzeForm"));
    auto* dm = static_cast<TDataModuleWarf*>(*slotModulo);
    TTabXForm* ctx = dm->Contesto();
    setCaption(QStringLiteral("Segnalazioni equivalenti articolo ") + codice + QLatin1Char(' ') + estensione);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    Label1 = new QLabel(QStringLiteral("Articoli equivalenti"), this);
    GridEquivalenti = new TZynGrid(this);
    GridEquivalenti->setObjectName(QStringLiteral("GridEquivalenti"));
    GridEquivalenti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(GridEquivalenti, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ButtonChiudi);
    l->addLayout(b);
    resize(760, 320);
    setButtonModalResult(ButtonChiudi, plat::mrCancel);

    // The grid shows the query's columns in their order, no stored layout.
    GridEquivalenti->TabellaPiccola = true;
    GridEquivalenti->AbilitaRicerca = false;
    GridEquivalenti->OnColoreCella = [this](const QModelIndex& i) { return RigaArticolo(i.row()) ? QColor(Qt::green) : QColor(); };
    QueryEquivalenti.setDatabase(&ctx->IBDatabase1);
    QueryEquivalenti.setTransaction(&ctx->IBTransaction1);
    ctx->IBTransaction1.startIfNeeded();
    // COALESCE turns a NULL extension into empty text, so an article stored without one is found
    // when the caller passes an empty string.
    ImpostaIstruzione(QueryEquivalenti,
                      QStringLiteral("SELECT INFO2, INFO3 FROM ANAMAG WHERE CODICE=:CODICE AND COALESCE(ESTENSIONE,'')=:ESTENSIONE"),
                      {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
    QueryEquivalenti.open();
    // With no such article the grid gets no source and Trovati keeps its initial false.
    if (QueryEquivalenti.eof()) return;
    // Both values are copied out before the close, because the same query object is about to
    // receive the second statement.
    const QString chiave = QueryEquivalenti.fieldByName(QStringLiteral("INFO2")).asString();
    const QString estPrincipale = QueryEquivalenti.fieldByName(QStringLiteral("INFO3")).asString();
    QueryEquivalenti.close();
    // An article outside any group (empty key) matches no member.
    ImpostaIstruzione(QueryEquivalenti,
                      QStringLiteral("SELECT A.CODICE, A.ESTENSIONE, COALESCE(B.QUANTITAPRESENTE,0) AS QUANTITAPRESENTE, "
                                     "A.PREZZOACQUISTONETTO, A.PREZZOVENDITA, A.FORNITORE, C.RAGSOC FROM ANAMAG A "
                                     "LEFT JOIN PROGMAG B ON A.CODICE=B.CODICE AND A.ESTENSIONE IS NOT DISTINCT FROM B.ESTENSIONE "
                                     "AND B.MAGAZZINO=:MAGAZZINO AND B.IDAPERTURA=:IDAPERTURA "
                                     "LEFT JOIN FORNITO C ON A.FORNITORE=C.CODICE "
                                     "WHERE A.INFO2=:CHIAVE AND COALESCE(A.INFO3,'')=:ESTPRINCIPALE ORDER BY A.CODICE"),
                      {{QStringLiteral("MAGAZZINO"), dm->MagazzinoCorrente.toLongLong()},
                       {QStringLiteral("IDAPERTURA"), dm->IDAperturaCorrente.toLongLong()},
                       {QStringLiteral("CHIAVE"), chiave},
                       {QStringLiteral("ESTPRINCIPALE"), estPrincipale}});
    GridEquivalenti->SetSorgenteDati(&QueryEquivalenti);
    QueryEquivalenti.open();
    // Known before the window is shown, which lets the caller drop the dialog without the user
    // seeing it.
    Trovati = !QueryEquivalenti.isEmpty();
}

TSegnalazEquivalenzeForm::~TSegnalazEquivalenzeForm()
{
    GridEquivalenti->SetSorgenteDati(nullptr);
    QueryEquivalenti.close();
}

bool TSegnalazEquivalenzeForm::RigaArticolo(int riga) const
{
    // The grid may ask for colours while the query is closed or has no rows; no row is the article
    // then.
    if (!QueryEquivalenti.active() || QueryEquivalenti.isEmpty()) return false;
    const QAbstractItemModel* m = GridEquivalenti->model();
    // Columns are looked up by field name, so the test does not depend on their position; a
    // negative result means the field is not in the grid.
    const int cc = GridEquivalenti->ColonnaDiCampo(QStringLiteral("CODICE"));
    const int ce = GridEquivalenti->ColonnaDiCampo(QStringLiteral("ESTENSIONE"));
    if (!m || cc < 0 || ce < 0) return false;
    // Code and extension must both match: for article A10 with extension 01, the row A10 with
    // extension 02 stays uncoloured.
    return m->index(riga, cc).data().toString() == codice_ && m->index(riga, ce).data().toString() == estensione_;
}

} // namespace warf
