#include "dialogs/DialogElements.h"

#include "dialogs/ControlItems.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogOperations.h"
#include "dialogs/SavedPosition.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

#include <algorithm>
#include <limits>
#include <span>

namespace velmora {

namespace {

constexpr std::string_view DefaultFontName = "MS Sans Serif";
constexpr int DefaultFontSize = 8;
constexpr std::size_t FieldTextLimit = 1024;
constexpr std::size_t StyleNameLimit = 16;
constexpr std::size_t FontNameLimit = 32;
constexpr int StatusBarHeight = 18;

// The fields of one element, consumed from the front.
class ElementFields {
public:
    explicit ElementFields(std::string text)
        : m_rest(std::move(text))
    {
    }

    bool Empty() const { return m_rest.empty(); }
    std::string const& Rest() const { return m_rest; }

    std::string Read()
    {
        std::size_t end = m_rest.find(';');
        std::string field = m_rest.substr(0, end);
        m_rest.erase(0, end == std::string::npos ? m_rest.size() : end + 1);
        if (m_rest.size() > FieldTextLimit)
            m_rest.resize(FieldTextLimit);
        return field;
    }

    std::string Trimmed(std::string_view fallback)
    {
        std::string field(TrimControlCharacters(Read()));
        return field.empty() ? std::string(fallback) : field;
    }

    int Integer(int fallback)
    {
        std::string field = Read();
        std::int32_t value = TextToInteger(field);
        return field.empty() || value == NotNumeric ? fallback : value;
    }

private:
    std::string m_rest;
};

constexpr std::string_view ColourKeywords = "BACKFOREBLACRED DKREDKGRBROWDKBLMAGEGRAYSILVLTGRYELLLTBLCYANWHIT";
constexpr Colour ColourTable[] = {
    { true, 0, 0, 0 },
    { false, 0, 0, 0 },
    { false, 0, 0, 0 },
    { false, 255, 0, 0 },
    { false, 128, 0, 0 },
    { false, 0, 128, 0 },
    { false, 128, 128, 0 },
    { false, 0, 0, 128 },
    { false, 128, 0, 128 },
    { false, 128, 128, 128 },
    { false, 192, 192, 192 },
    { false, 0, 255, 0 },
    { false, 255, 255, 0 },
    { false, 0, 0, 255 },
    { false, 0, 255, 255 },
    { false, 255, 255, 255 },
};

// Entry 0 and false when the name's first four letters are not in the table.
std::pair<Colour, bool> LookupColour(std::string_view name)
{
    int position = KeywordPosition(ColourKeywords, name.substr(0, 4));
    return { ColourTable[position / 4], position > 0 };
}

// One DIALOG CREATE in progress.
struct ElementContext {
    Runtime& runtime;
    Dialog& dialog;
    DialogWindow& window;
    int pixelsPerInch;

    int DefaultLineHeight() const { return pixelsPerInch / 6 + 2; }
    int Scale(int value) const { return ScaleValue(runtime, value, pixelsPerInch); }
    void Fail(RunTimeError error) const { runtime.ErrorCode = error; }
};

void ApplyStyle(ElementContext& context, DialogControl& control, StyleRecord const& style, bool colours)
{
    control.font.face = style.fontName;
    control.font.points = style.size;
    control.font.bold = control.font.bold || style.bold;
    control.font.italic = control.font.italic || style.italic;
    context.window.SetFont(control.id, control.font);
    if (colours)
        context.window.SetColours(control.id, style.background, style.foreground);
}

// A new control, or nothing when the toolkit refused it (a name used twice).
DialogControl* CreateControl(ElementContext& context, ControlKind kind, std::string name, Bounds const& bounds)
{
    if (!name.empty() && context.dialog.FindControl(name)) {
        context.Fail(ErrorControlNotCreated);
        return nullptr;
    }
    bool focusCandidate = kind == ControlKind::Button || kind == ControlKind::TaskIcon || kind == ControlKind::Edit
        || kind == ControlKind::Check || kind == ControlKind::Radio || kind == ControlKind::List || kind == ControlKind::Combo;
    ControlId id = context.window.AddControl(kind, name, bounds);
    if (focusCandidate && !context.dialog.firstFocusControl)
        context.dialog.firstFocusControl = id;
    context.dialog.controls.push_back(DialogControl { std::move(name), kind, id, FontStyle { std::string(DefaultFontName), DefaultFontSize, false, false } });
    return &context.dialog.controls.back();
}

struct Prefix {
    std::string name;
    Bounds bounds;
};

Prefix ReadPrefix(ElementContext& context, ElementFields& fields, int defaultWidth, int defaultHeight)
{
    Prefix prefix;
    prefix.name = fields.Read();
    if (!IsValidIdentifier(prefix.name)) {
        context.Fail(ErrorInvalidControl);
        prefix.name.clear();
    }
    prefix.bounds.top = context.Scale(fields.Integer(10));
    prefix.bounds.left = context.Scale(fields.Integer(10));
    prefix.bounds.width = context.Scale(fields.Integer(defaultWidth));
    prefix.bounds.height = context.Scale(fields.Integer(defaultHeight));
    return prefix;
}

// What an option word does to its control.
enum class OptionEffect { Password, ExitEvent, ClickEvent, Sorted, DropDownList };

struct OptionWord {
    std::string_view word;
    OptionEffect effect;
};

constexpr OptionWord EditOptions[] = { { "PASSWORD", OptionEffect::Password }, { "EXIT", OptionEffect::ExitEvent } };
constexpr OptionWord ClickOptions[] = { { "CLICK", OptionEffect::ClickEvent } };
constexpr OptionWord ListOptions[] = { { "SORTED", OptionEffect::Sorted }, { "CLICK", OptionEffect::ClickEvent } };
constexpr OptionWord ComboOptions[] = {
    { "SORTED", OptionEffect::Sorted },
    { "LIST", OptionEffect::DropDownList },
    { "CLICK", OptionEffect::ClickEvent },
    { "EXIT", OptionEffect::ExitEvent },
};

void ApplyOption(DialogWindow& window, DialogControl& control, OptionEffect effect)
{
    ControlId id = control.id;
    switch (effect) {
    case OptionEffect::Password:
        window.SetPassword(id);
        break;
    case OptionEffect::ExitEvent:
        window.EnableEvent(id, ControlEventKind::Exit);
        break;
    case OptionEffect::ClickEvent:
        window.EnableEvent(id, ControlEventKind::Click);
        break;
    case OptionEffect::Sorted:
        control.sorted = true;
        ControlItems(window, id, true).Sort();
        break;
    case OptionEffect::DropDownList:
        window.SetDropDownList(id);
        break;
    }
}

// Options fields until none is left: a style name first, then the kind's own words,
// each compared whole, ignoring case.
void ReadOptions(ElementContext& context, ElementFields& fields, DialogControl& control, std::span<OptionWord const> words)
{
    while (!fields.Empty()) {
        std::string option = fields.Read();
        if (option.empty())
            continue;
        if (StyleRecord const* style = context.dialog.FindStyle(option)) {
            ApplyStyle(context, control, *style, true);
            continue;
        }
        std::string word = UpperCase(option);
        auto found = std::find_if(words.begin(), words.end(), [&](OptionWord const& candidate) { return candidate.word == word; });
        if (found == words.end())
            context.Fail(ErrorOptionNotAccepted);
        else
            ApplyOption(context.window, control, found->effect);
    }
}

// A single style field that sets the font only.
void ReadStyleFontField(ElementContext& context, ElementFields& fields, DialogControl& control)
{
    std::string option = fields.Read();
    if (StyleRecord const* style = context.dialog.FindStyle(option))
        ApplyStyle(context, control, *style, false);
    else if (!option.empty())
        context.Fail(ErrorOptionNotAccepted);
}

void StyleElement(ElementContext& context, ElementFields& fields)
{
    for (;;) {
        std::string name = UpperCase(fields.Read());
        if (name.empty())
            return;
        if (context.dialog.FindStyle(name)) {
            context.Fail(ErrorStyleDefinedTwice);
            continue;
        }
        StyleRecord style;
        style.name = name.substr(0, StyleNameLimit);
        style.fontName = fields.Trimmed(DefaultFontName).substr(0, FontNameLimit);
        style.size = fields.Integer(DefaultFontSize);
        for (char letter : fields.Read()) {
            switch (UpperCaseLetter(letter)) {
            case 'B':
                style.bold = true;
                break;
            case 'I':
                style.italic = true;
                break;
            case 'L':
                style.alignment = TextAlignment::Left;
                break;
            case 'R':
                style.alignment = TextAlignment::Right;
                break;
            case 'C':
                style.alignment = TextAlignment::Centre;
                break;
            default:
                break;
            }
        }
        auto [background, backgroundFound] = LookupColour(UpperCase(fields.Trimmed("BACKGRND")));
        auto [foreground, foregroundFound] = LookupColour(UpperCase(fields.Trimmed("FOREGRND")));
        style.background = background;
        style.foreground = foreground;
        bool bad = !backgroundFound || !foregroundFound || style.size < 7;
        context.dialog.styles.push_back(std::move(style));
        if (bad)
            context.Fail(ErrorUnknownSubCommand);
    }
}

void DialogTypeElement(ElementContext& context, ElementFields& fields)
{
    constexpr std::string_view Words = "DRAGDROP;NOSYS;NOMIN;ONTOP;SAVEPOS;SMALLCAP;";
    Dialog& dialog = context.dialog;
    do {
        switch (KeywordPosition(Words, UpperCase(fields.Read()))) {
        case KeywordAt(Words, "DRAGDROP"):
            dialog.acceptDrops = true;
            break;
        case KeywordAt(Words, "NOSYS"):
            dialog.systemMenu = false;
            break;
        case KeywordAt(Words, "NOMIN"):
            dialog.minimiseBox = false;
            break;
        case KeywordAt(Words, "ONTOP"):
            context.runtime.StayOnTop = true;
            break;
        case KeywordAt(Words, "SAVEPOS"):
            dialog.savePosition = true;
            break;
        case KeywordAt(Words, "SMALLCAP"):
            dialog.smallCaption = true;
            break;
        default:
            context.Fail(ErrorUnknownSubCommand);
            break;
        }
    } while (!fields.Empty());
}

void ButtonElement(ElementContext& context, ElementFields& fields)
{
    Prefix prefix = ReadPrefix(context, fields, 64, 24);
    std::string caption = fields.Read();
    DialogControl* control = CreateControl(context, ControlKind::Button, prefix.name, prefix.bounds);
    if (!control)
        return;
    context.window.SetText(control->id, caption.empty() ? control->name : caption);
    ReadStyleFontField(context, fields, *control);
    if (!context.dialog.defaultButtonAssigned) {
        context.window.SetDefaultButton(control->id);
        context.dialog.defaultButtonAssigned = true;
    }
}

// Edit and combo boxes: one line high, a text, then options.
void TextBoxElement(ElementContext& context, ElementFields& fields, ControlKind kind, std::span<OptionWord const> options)
{
    Prefix prefix = ReadPrefix(context, fields, 180, context.DefaultLineHeight());
    DialogControl* control = CreateControl(context, kind, prefix.name, prefix.bounds);
    if (!control)
        return;
    context.window.SetText(control->id, fields.Read());
    ReadOptions(context, fields, *control, options);
}

void EditElement(ElementContext& context, ElementFields& fields)
{
    TextBoxElement(context, fields, ControlKind::Edit, EditOptions);
}

void TextElement(ElementContext& context, ElementFields& fields)
{
    Prefix prefix = ReadPrefix(context, fields, 0, context.DefaultLineHeight());
    DialogControl* control = CreateControl(context, ControlKind::Text, prefix.name, prefix.bounds);
    if (!control)
        return;
    bool autoSize = prefix.bounds.width == 0;
    bool wordWrap = prefix.bounds.height >= 30;
    TextAlignment alignment = TextAlignment::Left;
    bool transparent = false;
    context.window.SetText(control->id, fields.Read());
    std::string option = fields.Read();
    if (StyleRecord const* style = context.dialog.FindStyle(option)) {
        ApplyStyle(context, *control, *style, true);
        alignment = style->alignment;
    } else if (EqualIgnoringCase(option, "TRANSPARENT")) {
        transparent = true;
    } else if (!option.empty()) {
        context.Fail(ErrorOptionNotAccepted);
    }
    context.window.SetTextLayout(control->id, autoSize, wordWrap, alignment, transparent);
}

void CheckElement(ElementContext& context, ElementFields& fields)
{
    Prefix prefix = ReadPrefix(context, fields, 180, context.DefaultLineHeight());
    DialogControl* control = CreateControl(context, ControlKind::Check, prefix.name, prefix.bounds);
    if (!control)
        return;
    context.window.SetText(control->id, fields.Read());
    context.window.SetValue(control->id, CheckState(fields.Integer(0)));
    ReadOptions(context, fields, *control, ClickOptions);
}

std::vector<std::string> SplitRadioItems(std::string rest)
{
    // An item without a "|" after it is cut at 98 characters, and the 99th is dropped.
    constexpr std::size_t LongestItem = 99;
    std::vector<std::string> items;
    do {
        std::size_t bar = rest.find('|');
        std::size_t length = bar == std::string::npos ? LongestItem : bar + 1;
        items.push_back(rest.substr(0, length - 1));
        rest.erase(0, std::min(length, rest.size()));
    } while (!rest.empty());
    return items;
}

void RadioElement(ElementContext& context, ElementFields& fields)
{
    Prefix prefix = ReadPrefix(context, fields, 80, 0);
    std::string caption = fields.Read();
    std::vector<std::string> items = SplitRadioItems(fields.Read());
    // The computed height is not scaled.
    if (prefix.bounds.height == 0)
        prefix.bounds.height = 18 + 18 * static_cast<int>(items.size());
    DialogControl* control = CreateControl(context, ControlKind::Radio, prefix.name, prefix.bounds);
    if (!control)
        return;
    ControlId id = control->id;
    context.window.SetText(id, caption);
    context.window.SetItems(id, items);
    context.window.SetSelectedIndex(id, IndexIgnoringCase(items, fields.Read()));
    ReadOptions(context, fields, *control, ClickOptions);
}

void ListElement(ElementContext& context, ElementFields& fields)
{
    Prefix prefix = ReadPrefix(context, fields, 180, 8 * context.DefaultLineHeight());
    DialogControl* control = CreateControl(context, ControlKind::List, prefix.name, prefix.bounds);
    if (!control)
        return;
    ReadOptions(context, fields, *control, ListOptions);
}

void ComboElement(ElementContext& context, ElementFields& fields)
{
    TextBoxElement(context, fields, ControlKind::Combo, ComboOptions);
}

void ProgressElement(ElementContext& context, ElementFields& fields)
{
    Prefix prefix = ReadPrefix(context, fields, 180, 24);
    DialogControl* control = CreateControl(context, ControlKind::Progress, prefix.name, prefix.bounds);
    if (control)
        context.window.SetValue(control->id, ProgressPosition(fields.Integer(0)));
}

void StatusElement(ElementContext& context, ElementFields& fields)
{
    std::string name = UpperCase(fields.Read());
    // The toolkit takes no name that is not an identifier.
    if (!name.empty() && !IsValidIdentifier(name)) {
        context.Fail(ErrorControlNotCreated);
        return;
    }
    DialogControl* control = CreateControl(context, ControlKind::Status, name, Bounds { 0, 0, 0, context.Scale(StatusBarHeight) });
    if (!control)
        return;
    context.window.SetText(control->id, fields.Read());
    ReadStyleFontField(context, fields, *control);
}

void BitmapElement(ElementContext& context, ElementFields& fields)
{
    Prefix prefix = ReadPrefix(context, fields, 0, 0);
    DialogControl* control = CreateControl(context, ControlKind::Bitmap, prefix.name, prefix.bounds);
    if (!control)
        return;
    ControlId id = control->id;
    std::string file = fields.Read();
    bool clickable = false;
    bool stretch = false;
    // Picture options are words only, never style names.
    while (!fields.Empty()) {
        constexpr std::string_view Words = "CLICK;HAND;CROSS;STRETCH;";
        switch (KeywordPosition(Words, UpperCase(fields.Read()))) {
        case KeywordAt(Words, "CLICK"):
            clickable = true;
            break;
        case KeywordAt(Words, "HAND"):
            clickable = true;
            context.dialog.clickCursor = PictureCursor::Hand;
            break;
        case KeywordAt(Words, "CROSS"):
            clickable = true;
            context.dialog.clickCursor = PictureCursor::Cross;
            break;
        case KeywordAt(Words, "STRETCH"):
            stretch = true;
            break;
        default:
            context.Fail(ErrorOptionNotAccepted);
            break;
        }
    }
    if (!file.empty())
        LoadPicture(context.runtime, *control, file);
    // The cursor chosen by the last HAND or CROSS of any picture so far.
    context.window.SetPictureLayout(id, prefix.bounds.width == 0, stretch, clickable, clickable ? context.dialog.clickCursor : PictureCursor::Default);
}

void PopupElement(ElementContext& context, ElementFields& fields)
{
    // The whole field text, split at "|" only: ";" is an ordinary character here.
    std::string rest = fields.Rest();
    std::vector<std::string> captions;
    do {
        std::size_t bar = rest.find('|');
        captions.push_back(rest.substr(0, bar));
        rest.erase(0, bar == std::string::npos ? rest.size() : bar + 1);
    } while (!rest.empty());
    context.dialog.popupMenu = context.window.AddPopupMenu(captions);
}

void TaskIconElement(ElementContext& context, ElementFields& fields)
{
    std::string name = fields.Read();
    if (!IsValidIdentifier(name)) {
        context.Fail(ErrorInvalidControl);
        name.clear();
    }
    DialogControl* control = CreateControl(context, ControlKind::TaskIcon, name, Bounds {});
    if (!control)
        return;
    ControlId id = control->id;
    std::string icon = fields.Read();
    if (!LoadTrayIcon(context.runtime, *control, icon))
        context.Fail(ErrorPictureNotLoaded);
    context.window.SetText(id, TrayToolTip(fields.Read()));
    context.window.SetTrayActive(id, true);
    context.window.EnableEvent(id, ControlEventKind::TrayClick);
}

using ElementHandler = void (*)(ElementContext& context, ElementFields& fields);

using ElementEntry = SubCommandRow<ElementHandler>;

constexpr std::string_view ElementWords = "STYLEBUTTONEDITEXTDLGTYPECHECKPROGRESSTATUSLISTBITMAPOPUPRADIOCOMBOTASKICON";
constexpr auto ElementEntries = PlacedRows<ElementEntry>(ElementWords, {
    { "STYLE", StyleElement },
    { "BUTTON", ButtonElement },
    { "EDIT", EditElement },
    { "TEXT", TextElement },
    { "DLGTYPE", DialogTypeElement },
    { "CHECK", CheckElement },
    { "PROGRESS", ProgressElement },
    { "STATUS", StatusElement },
    { "LIST", ListElement },
    { "BITMAP", BitmapElement },
    { "POPUP", PopupElement },
    { "RADIO", RadioElement },
    { "COMBO", ComboElement },
    { "TASKICON", TaskIconElement },
});
constexpr KeywordTableOf<ElementEntry> ElementTable { ElementWords, ElementEntries };

void ProcessElement(ElementContext& context, std::string_view element)
{
    std::size_t open = element.find('(');
    std::string_view typeWord = element.substr(0, open);
    std::string fieldText;
    if (open != std::string_view::npos) {
        std::size_t close = element.rfind(')');
        if (close != std::string_view::npos && close > open)
            fieldText = element.substr(open + 1, close - open - 1);
    }
    ElementEntry const* entry = ElementTable.Find(UpperCase(typeWord));
    if (!entry) {
        context.Fail(ErrorUnknownSubCommand);
        return;
    }
    ElementFields fields(std::move(fieldText));
    entry->handler(context, fields);
}

}

std::int32_t ScaleValue(Runtime const& runtime, std::int32_t value, int pixelsPerInch)
{
    if (runtime.ScaleBase == 0)
        return value;
    // 32-bit arithmetic that wraps, multiplied first and divided last.
    auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(pixelsPerInch));
    if (runtime.ScaleBase == -1 && product == std::numeric_limits<std::int32_t>::min())
        return product;
    return product / runtime.ScaleBase;
}

void DialogCreate(Runtime& runtime)
{
    if (runtime.DialogActive) {
        runtime.ErrorCode = ErrorDialogExists;
        return;
    }
    std::string title = RequiredArgument(runtime);
    FourIntegers geometry {};
    if (runtime.ErrorCode == ErrorNone)
        geometry = ReadFourIntegers(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;

    // A window left hidden by an earlier failed attempt is replaced.
    runtime.DlgForm = std::make_unique<Dialog>(runtime);
    Dialog& dialog = *runtime.DlgForm;
    if (!dialog.Open())
        throw DialogUnavailable {};
    DialogWindow& window = dialog.Window();
    window.SetTitle(title);
    dialog.captionHeight = window.CaptionHeight();
    ElementContext context { runtime, dialog, window, runtime.ports.userInterface.PrimaryScreen().pixelsPerInch };

    // The list ends at the first empty argument.
    while (runtime.ErrorCode == ErrorNone) {
        std::string argument = NextArgument(runtime);
        if (argument.empty())
            break;
        if (argument.starts_with("-")) {
            // The next script line holds further elements; reading past the last line is
            // an unexpected error.
            runtime.CurrentLine += 1;
            runtime.LineText = runtime.ScriptStore.at(static_cast<std::size_t>(runtime.CurrentLine));
            runtime.ScanPos = 1;
            continue;
        }
        ProcessElement(context, argument);
    }
    if (runtime.ErrorCode != ErrorNone)
        return;

    auto [top, left, width, height] = geometry.values;
    // SAVEPOS cancels centring: the window keeps its place, or its design place.
    std::optional<int> windowTop;
    std::optional<int> windowLeft;
    if (top >= 0) {
        windowTop = top;
        windowLeft = left;
    } else if (dialog.savePosition) {
        windowTop = DesignTop;
        windowLeft = DesignLeft;
    }
    window.SetGeometry(windowTop, windowLeft, context.Scale(width), context.Scale(height) + dialog.captionHeight);
    window.SetFrame(dialog.systemMenu, dialog.minimiseBox, runtime.StayOnTop, dialog.smallCaption);

    runtime.DialogActive = true;
    runtime.PendingEvent.clear();
    if (dialog.savePosition)
        RestorePosition(runtime, window);
    window.SetAcceptDrops(dialog.acceptDrops);
    window.Show();
    if (dialog.firstFocusControl)
        window.Focus(*dialog.firstFocusControl);
}

}
